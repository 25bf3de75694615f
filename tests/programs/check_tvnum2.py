"""Tests of the test program tvnum2.

  check_tvnum2.py real PROGRAM                the program itself
  check_tvnum2.py seeded PROGRAM              a build that takes the seed from its
                                              first argument: many seeds, and seeds
                                              whose draws are the extreme operands
  check_tvnum2.py failcheck PROGRAM SOURCE    a build whose remainder check fails
  check_tvnum2.py overflow PROGRAM            a build that overflows in group 18
  check_tvnum2.py hard PROGRAM                the seeded build: start seconds whose
                                              draws lie where a double result sits
                                              on the edge of its check's margin
  check_tvnum2.py planted PROGRAM SOURCE      a build that takes the seed and a
                                              fault to plant before one check
"""

import random
import re
import sys
from decimal import Decimal

from progtest import CRandom, check, main_guard, random_double, run

BANNER = b"Performing various tests on Trevlin Number Class\n\n"
ANNOUNCEMENTS = [
    b"Testing comparisons with different C++ datatypes...\n",
    b"Testing assignments with different C++ datatypes...\n",
    b"Testing conversions to different C++ datatypes...\n",
    b"Testing unary operators...\n",
    b"Testing addition...\n",
    b"Testing subtraction...\n",
    b"Testing multiplication...\n",
    b"Testing division...\n",
    b"Testing quotient...\n",
    b"Testing remainder...\n",
    b"Testing exponentiation...\n",
    b"Testing pre & post increment...\n",
    b"Testing pre & post decrement...\n",
    b"Testing absolute value function...\n",
    b"Testing extraction of integer part...\n",
    b"Testing extraction of decimal part...\n",
    b"Testing automatic rounding...\n",
    b"Testing with large numbers...\n",
]
CLOSING = b"\n\nTrevlin Number Class tested successfully\n\n"
SUCCESS_OUTPUT = BANNER + b"".join(ANNOUNCEMENTS) + CLOSING

# Start seconds whose draws put a correct result on the edge of its check's
# margin: (seed, r1, r2, the results). The checks failed on every one of these
# before they had their margins. tvnum2_sweep found them among the seconds of
# the years 2024 to 2033 (2314 of 315,619,200 seconds).
HARD_SEEDS = [
    # The quotient of the numbers is whole, the double quotient just below:
    # the integer quotient and the remainder (fmod gives almost the divisor).
    (1797357711, 24021, 16971, "quotient 13, 12.999999999999998 in doubles; fmod 3585.9248634299947 for 0"),
    (1704274668, 2656, 13638, "quotient 5, 4.999999999999999 in doubles; fmod -16757.71355326999 for 0"),
    (1801101831, 15871, 16371, "quotient 41, 40.99999999999999 in doubles; fmod -76.29627368999957 for 0"),
    (1876953810, 18721, 16396, "quotient 187, 186.99999999999997 in doubles; fmod 76.29627368999869 for 0"),
    (1945700789, 4018, 14617, "quotient 7, 6.999999999999999 in doubles; fmod -10782.189397869992 for 0"),
    (1704340028, 7391, 19381, "quotient -3, -2.9999999999999996 in doubles; fmod -18295.846430859994 for 0"),
    (1779577709, 20046, 16371, "quotient -293, -292.99999999999994 in doubles; fmod 76.29627368999724 for 0"),
    (1859485190, 9197, 18779, "quotient -3, -2.9999999999999996 in doubles; fmod -14621.417889949997 for 0"),
    (1939298038, 28931, 12201, "quotient -3, -2.9999999999999996 in doubles; fmod 25528.733176669994 for 0"),
    # The quotient is whole and so is the double quotient, but fmod takes the
    # quotient of its doubles exactly, just below the whole number.
    (1704275096, 9821, 15071, "quotient 5, 5.0 in doubles; fmod -8011.108737449998 for 0"),
    (1780569916, 19018, 16623, "quotient 11, 11.0 in doubles; fmod 1461.8366038999998 for 0"),
    (1857375786, 185, 10984, "quotient 3, 3.0 in doubles; fmod -32956.93838312999 for 0"),
    (1941820371, 23996, 16646, "quotient 29, 29.0 in doubles; fmod 1602.2217474899999 for 0"),
    (1705840375, 830, 21568, "quotient -3, -3.0 in doubles; fmod -31644.642475659995 for 0"),
    (1784299066, 15071, 16646, "quotient -5, -5.0 in doubles; fmod -1602.2217474899999 for 0"),
    (1861743447, 12257, 16973, "quotient -7, -7.0 in doubles; fmod -3598.1322672199994 for 0"),
    (1943460724, 4927, 17425, "quotient -11, -11.0 in doubles; fmod -6357.005523849997 for 0"),
    # Operands rounded to 8 decimals, each by almost half a unit the same way.
    (1713462575, 1078, 9602, "sum -134812.46375926, -134812.46375927 in doubles"),
    (1767297474, 6769, 3911, "sum -134812.46375926, -134812.46375927 in doubles"),
    (1782724417, 5340, 3209, "sum -147819.45249795, -147819.45249794 in doubles"),
    (1839727097, 4613, 2482, "sum -156694.23505355, -156694.23505356 in doubles"),
    (1927528576, 1078, 1078, "sum -186840.41871394, -186840.41871395 in doubles"),
    (1998956401, 1805, 2507, "sum -173680.83742791, -173680.83742790 in doubles"),
    (1706436962, 31714, 3936, "difference 169548.63124486, 169548.63124485 in doubles"),
    (1723135242, 3936, 30285, "difference -160826.44123662, -160826.44123661 in doubles"),
    (1772840936, 32416, 1078, "difference 191277.80999175, 191277.80999176 in doubles"),
    (1818180566, 31714, 9627, "difference 134812.46375928, 134812.46375927 in doubles"),
    (1896975186, 26725, 2482, "difference 147972.04504531, 147972.04504532 in doubles"),
    (1939552904, 5315, 30987, "difference -156694.23505355, -156694.23505356 in doubles"),
    # The four checks of automatic rounding: num1 rounded to 4 decimals on the
    # half, and the sum or difference again.
    (1858799377, 25248, 8416, "54106.26545 and -48631.24485 at 4 decimals: sum 5475.0207 (5475.0206 at 8),"
                              " difference 102737.5104 (102737.5103)"),
    (1980681056, 25248, 7519, "54106.26545 and -54106.26545 at 4 decimals: sum 0.0001 (0 at 8),"
                              " difference 108212.5310 (108212.5309)"),
    (1875782667, 8416, 8416, "-48631.24485 and -48631.24485 at 4 decimals: difference -0.0001 (0 at 8)"),
]

# The library's assertion report: one line on standard error.
REPORT = re.compile(rb"\AAssertion failed: (?P<cond>.*), file (?P<file>.*), line (?P<line>\d+)\n\Z")


def check_success(status, out, err, what):
    check(status == 0, "%s: exit status %d, stderr %r" % (what, status, err))
    check(err == b"", "%s: stderr %r" % (what, err))
    check(out == SUCCESS_OUTPUT, "%s: output\n%r\nexpected\n%r" % (what, out, SUCCESS_OUTPUT))


def test_real(program):
    for run_index in range(2):
        check_success(*run([program]), "run %d" % run_index)


def test_seeded(program):
    gen = random.Random(7)
    seeds = [gen.getrandbits(32) for _ in range(200)]
    # Seeds whose first or second draw gives the extreme operands: -100000 and
    # 100000 (draws 0 and 32767) and the two nearest to zero, about -3.05 and
    # 3.05 (draws 16383 and 16384).
    rand = CRandom()
    for position in (0, 1):
        for value in (0, 16383, 16384, 32767):
            found = rand.seeds_with_draw({value}, position, 1 << 21, 1)
            check(found, "no seed below 2^21 gives draw %d at position %d" % (value, position))
            seeds += found
    for seed in seeds:
        check_success(*run([program, str(seed)]), "seed %d" % seed)


def test_failcheck(program, source):
    # The check that the build makes fail: the first check after the
    # compile-time switch in the source.
    lines = open(source, encoding="utf-8").read().split("\n")
    switch = next(i for i, text in enumerate(lines) if "#ifdef TVNUM2_FORCE_CHECK_FAILURE" in text)
    check_index = next(i for i in range(switch, len(lines)) if "TV_ASSERT(" in lines[i])
    expected_line = check_index + 1
    expected_cond = b"!!(IsRemainder( (double)numResult, dResult, d1, d2 ))"
    check(lines[check_index].strip() == "TV_ASSERT(%s);" % expected_cond[3:-1].decode(),
          "line %d is not the remainder check: %r" % (expected_line, lines[check_index]))

    status, out, err = run([program])
    check(status == -6, "exit status %d, expected the end by SIGABRT (-6)" % status)
    expected_out = BANNER + b"".join(ANNOUNCEMENTS[:10])
    check(out == expected_out, "output\n%r\nexpected\n%r" % (out, expected_out))
    match = REPORT.match(err)
    check(match is not None, "standard error is not one assertion report: %r" % err)
    check(match.group("cond") == expected_cond, "condition %r, expected %r" % (match.group("cond"), expected_cond))
    check(match.group("file").endswith(b"/examples/tvnum2.cpp"), "file %r" % match.group("file"))
    check(int(match.group("line")) == expected_line, "line %s, expected %d" % (match.group("line"), expected_line))


def test_hard(program):
    rand = CRandom()
    for seed, r1, r2, what in HARD_SEEDS:
        check(rand.draws(seed, 2) == [r1, r2], "seed %d draws %s, the table says %d %d" % (seed, rand.draws(seed, 2), r1, r2))
        check_success(*run([program, str(seed)]), "seed %d (%s)" % (seed, what))


# The faults that the planted-fault build plants before the checks with a
# margin, by name: the group of the check and the fault, one that lies beyond
# the margin (num2, the divisor, for a remainder off by a whole divisor).
PLANTED_FAULTS = {
    "5": (5, '"0.00000003"'),
    "6": (6, '"0.00000003"'),
    "9": (9, '"1"'),
    "10": (10, '"0.0000001"'),
    "10d": (10, "num2"),
    "17a": (17, '"0.0003"'),
    "17b": (17, '"0.0003"'),
    "17c": (17, '"0.0003"'),
    "17d": (17, '"0.0003"'),
}
PLANT = re.compile(r'^\s*TVNUM2_PLANT\((\w+), "(\w+)", ("[0-9.]+"|\w+)\);$')


def planted_checks(source):
    """{name: (line, condition text, fault)} of the faults planted in the
    source, with the line and text of the check that follows each."""
    lines = open(source, encoding="utf-8").read().split("\n")
    found = {}
    for index, text in enumerate(lines):
        match = PLANT.match(text)
        if match:
            line = next(i for i in range(index + 1, len(lines)) if not PLANT.match(lines[i]))
            assertion = lines[line].strip()
            check(assertion.startswith("TV_ASSERT(") and assertion.endswith(");"),
                  "line %d after the planted fault %s is not a check: %r" % (line + 1, match.group(2), assertion))
            cond = ("!!(%s)" % assertion[len("TV_ASSERT("):-2]).encode()
            found[match.group(2)] = (line + 1, cond, match.group(3))
    return found


def whole_quotient_sign(seed):
    """The sign of num1 / num2 of the seed's draws when that quotient is a
    whole number, else 0. The numbers are the draws with 8 decimals."""
    num1, num2 = (Decimal("%.8f" % random_double(-100000.0, 100000.0, r)) for r in CRandom().draws(seed, 2))
    if num1 % num2 != 0:
        return 0
    return 1 if (num1 > 0) == (num2 > 0) else -1


def test_planted(program, source):
    checks = planted_checks(source)
    check(sorted(checks) == sorted(PLANTED_FAULTS), "planted faults before %s, expected %s"
          % (sorted(checks), sorted(PLANTED_FAULTS)))
    gen = random.Random(22)
    seeds = [seed for seed, _, _, _ in HARD_SEEDS] + [gen.getrandbits(32) for _ in range(16)]
    for name, (group, fault) in sorted(PLANTED_FAULTS.items()):
        line, cond, planted = checks[name]
        check(planted == fault, "the fault planted before check %s is %s, expected %s" % (name, planted, fault))
        expected_out = BANNER + b"".join(ANNOUNCEMENTS[:group])
        for seed in seeds:
            for sign in "+-":
                what = "seed %d, check %s, fault %s%s" % (seed, name, sign, fault)
                # Where the quotient is a whole number n, the double quotient
                # lies within its roundings of n, where n and n - 1 (toward
                # zero) both are truncations, and fmod may give the remainder
                # of either, 0 or almost the divisor: no double can tell those
                # faults from the right results.
                if name == "9" and whole_quotient_sign(seed) == (-1 if sign == "+" else 1):
                    continue
                if name == "10d" and whole_quotient_sign(seed) != 0:
                    continue
                status, out, err = run([program, str(seed), name + sign])
                check(status == -6, "%s: exit status %d, expected the end by SIGABRT (-6)" % (what, status))
                check(out == expected_out, "%s: output\n%r\nexpected\n%r" % (what, out, expected_out))
                match = REPORT.match(err)
                check(match is not None, "%s: standard error is not one assertion report: %r" % (what, err))
                check(match.group("cond") == cond, "%s: condition %r, expected %r" % (what, match.group("cond"), cond))
                check(int(match.group("line")) == line, "%s: line %s, expected %d" % (what, match.group("line"), line))


def test_overflow(program):
    status, out, err = run([program])
    expected = (BANNER + b"".join(ANNOUNCEMENTS)
                + b"Caught an exception of type clsUtilException:\n"
                + b"Error: -2053  Encountered overflow in Number class\n\n")
    check(out == expected, "output\n%r\nexpected\n%r" % (out, expected))
    check(err == b"", "stderr %r" % err)
    check(status == 251, "exit status %d, expected 251 (-2053)" % status)


if __name__ == "__main__":
    mode = sys.argv[1]
    tests = {"real": test_real, "seeded": test_seeded, "failcheck": test_failcheck, "overflow": test_overflow,
             "hard": test_hard, "planted": test_planted}
    main_guard(lambda: tests[mode](*sys.argv[2:]))

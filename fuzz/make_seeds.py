#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz target into fuzz/corpus/.

Each seed is one input in the target's byte format (fuzz/fuzz_opcodes.h):
four numbers, each a length byte, a scale byte and a text, then operations,
each a selector byte and its operands. The seeds cover one area each so that
the fuzzer starts from deep inside every operation. The selectors and the
value types are read from fuzz/fuzz_opcodes.h, the arithmetic operators from
tests/tv_ref_models.h, so that they are written in one place.

    make_seeds.py [folder]    write the seeds (into fuzz/corpus by default)
    make_seeds.py --check     exit 1 unless fuzz/corpus holds exactly these seeds
"""
import os
import re
import struct
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def read_enum(path, name):
    """The enumerators of `enum class <name>` in a C++ header, as attributes."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    found = re.search(r"enum\s+class\s+" + name + r"\b[^{;]*\{(.*?)\};", source, re.S)
    if not found:
        raise SystemExit(f"{path}: no enum class {name}")
    values = {}
    value = 0
    for item in re.sub(r"//[^\n]*", "", found.group(1)).split(","):
        item = item.strip()
        if not item:
            continue
        entry = re.fullmatch(r"(\w+)(?:\s*=\s*(-?\d+))?", item)
        if not entry:
            raise SystemExit(f"{path}: cannot read {item!r} in enum class {name}")
        if entry.group(2) is not None:
            value = int(entry.group(2))
        values[entry.group(1)] = value
        value += 1
    return types.SimpleNamespace(**values)


Op = read_enum(os.path.join(HERE, "fuzz_opcodes.h"), "FuzzOp")
Value = read_enum(os.path.join(HERE, "fuzz_opcodes.h"), "ValueType")
Arith = read_enum(os.path.join(HERE, "..", "tests", "tv_ref_models.h"), "Arith")


def text(s):
    """A raw text (mode 0)."""
    data = s.encode("latin-1")
    if len(data) < 63:
        return bytes([len(data)]) + data
    assert len(data) <= 63 + 255
    return bytes([63, len(data) - 63]) + data


def number(length, scale, s, form=0):
    """One of the four numbers: length, scale, text and the parse form."""
    return bytes([length - 1, scale]) + text(s) + bytes([form])


def rng(value, lo=-3):
    """A value for clsInput::Range(lo, hi) with a span of at most 256."""
    return bytes([value - lo])


def small(n):
    """ReadInteger: -40..55 in one byte."""
    assert -40 <= n < 56
    return bytes([n + 40])


def int_edge(i):
    """ReadInteger: entry i of its table of edge values."""
    return bytes([96 + (i - 96) % 21])


def double_edge(i):
    """ReadDouble: entry i of its table of edge values."""
    return bytes([80 + (i - 80) % 21])


def int32(n):
    return bytes([200]) + struct.pack(">I", n & 0xFFFFFFFF)


def power(n):
    assert -15 <= n < 45
    return bytes([n + 15])


def double(d):
    return bytes([255]) + struct.pack(">Q", struct.unpack("<Q", struct.pack("<d", d))[0])


def op(selector, *parts):
    return bytes([selector]) + b"".join(parts)


def b(*values):
    return bytes(values)


def raw_text(s):
    """The string layer's checks on a raw text (an even byte picks them)."""
    return op(Op.AssignValueOrRawText, b(0), text(s))


def assign_value(value_type, slot, value):
    """The assignment of a value to a slot (an odd byte picks it)."""
    return op(Op.AssignValueOrRawText, b(1), b(value_type, slot), value)


def seeds():
    yield "basic", (
        number(38, 8, "123.45") + number(38, 8, "-0.5") + number(10, 2, "99999999.99") + number(38, 4, "7")
        + op(Op.Compound, b(Arith.Add, 0, 1)) + op(Op.Compound, b(Arith.Sub, 0, 3))
        + op(Op.Compound, b(Arith.Mul, 1, 0)) + op(Op.Compound, b(Arith.Div, 0, 3))
        + op(Op.Compound, b(Arith.Mod, 3, 1)) + op(Op.CompareNumbers, b(0, 1))
        + op(Op.Binary, b(Arith.Add, 2, 3, 1)) + op(Op.Binary, b(Arith.Mul, 0, 1, 2))
        + op(Op.Binary, b(Arith.Div, 3, 1, 0)) + op(Op.Binary, b(Arith.Mod, 3, 0, 1))
    )
    yield "carry_and_overflow", (
        number(10, 2, "99999999.99") + number(38, 8, "0.005") + number(5, 3, "99") + number(38, 8, "123")
        + op(Op.Compound, b(Arith.Add, 0, 1)) + op(Op.Compound, b(Arith.Add, 2, 3))
        + op(Op.Compound, b(Arith.Sub, 2, 3)) + op(Op.IncDec, b(0, 0)) + op(Op.IncDec, b(2, 2))
        + op(Op.Round, b(0), rng(0)) + op(Op.Compound, b(Arith.Mul, 3, 3)) + op(Op.Assign, b(0, 3))
    )
    yield "division", (
        number(38, 8, "10") + number(38, 8, "4") + number(38, 8, "-7") + number(38, 8, "2")
        + op(Op.Compound, b(Arith.Div, 0, 1)) + op(Op.Divide, b(2, 3), b(0 | (1 << 3)))
        + op(Op.Divide, b(2, 3), b(1 | (7 << 3))) + op(Op.Divide, b(2, 3), b(7 | (1 << 3)))
        + op(Op.Divide, b(2, 3), b(2 | (2 << 3))) + op(Op.Divide, b(2, 3), b(2 | (0 << 3)))
        + op(Op.Parse, b(1), text("0"), b(0)) + op(Op.Compound, b(Arith.Div, 0, 1))
        + op(Op.Compound, b(Arith.Mod, 2, 1)) + op(Op.Parse, b(3), text("0.123"), b(0))
        + op(Op.Compound, b(Arith.Mod, 2, 3))
    )
    yield "division_precision", (
        number(10, 9, "1") + number(10, 9, "7") + number(5, 5, "0.5") + number(100, 0, "1" + "0" * 99)
        + op(Op.Compound, b(Arith.Div, 0, 1)) + op(Op.Compound, b(Arith.Div, 2, 2))
        + op(Op.Compound, b(Arith.Div, 3, 1)) + op(Op.Compound, b(Arith.Mod, 3, 1))
        + op(Op.Divide, b(3, 1), b(2 | (0 << 3))) + op(Op.IntOperand, b(2, 3, 0), small(3))
    )
    yield "power", (
        number(38, 8, "1.01") + number(38, 8, "0.3") + number(8, 8, "0.5") + number(38, 8, "10")
        + op(Op.Pow, b(0, 0), power(9)) + op(Op.Pow, b(1, 1), power(-2)) + op(Op.Pow, b(2, 1), power(2))
        + op(Op.Pow, b(2, 1), power(-1)) + op(Op.Pow, b(3, 3), power(30)) + op(Op.Pow, b(3, 0), power(0))
        + op(Op.Pow, b(2, 2), bytes([200]))  # an edge power
    )
    yield "tiny_products", (
        number(100, 100, "0." + "0" * 59 + "1") + number(100, 100, "0." + "0" * 99 + "5")
        + number(100, 0, "9" * 100) + number(100, 50, "0." + "9" * 50)
        + op(Op.Compound, b(Arith.Mul, 0, 0)) + op(Op.Compound, b(Arith.Mul, 1, 3))
        + op(Op.Compound, b(Arith.Mul, 3, 3)) + op(Op.Pow, b(3, 0), power(40))
        + op(Op.Compound, b(Arith.Add, 2, 2)) + op(Op.Compound, b(Arith.Div, 2, 1))
    )
    yield "rounding_and_scale", (
        number(38, 8, "123.456") + number(3, 3, "0.999") + number(10, 2, "99999999.5")
        + number(38, 8, "1.005")
        + op(Op.SetLenScale, b(0), rng(10), rng(2)) + op(Op.Round, b(1), rng(2)) + op(Op.Round, b(2), rng(0))
        + op(Op.Round, b(3), rng(2)) + op(Op.SetLenScale, b(3), rng(5), rng(-1))
        + op(Op.SetLenScale, b(3), rng(100), rng(-1)) + op(Op.SetLenScale, b(0), rng(0), rng(0))
        + op(Op.SetLenScale, b(0), rng(-1), rng(-1))
    )
    yield "parts_and_unary", (
        number(38, 8, "-123.45") + number(38, 8, "0.75") + number(38, 8, "") + number(38, 8, "120")
        + op(Op.Parts, b(1, 0, 2)) + op(Op.Parts, b(0, 0, 2)) + op(Op.Parts, b(1, 1, 2))
        + op(Op.Parts, b(0, 1, 2)) + op(Op.Parts, b(1, 3, 2)) + op(Op.Unary, b(0, 0, 1))
        + op(Op.Unary, b(1, 0, 1)) + op(Op.Unary, b(2, 0, 1)) + op(Op.Unary, b(1, 2, 1))
        + op(Op.IncDec, b(3, 3)) + op(Op.IncDec, b(2, 2))
    )
    yield "conversions", (
        number(38, 8, "40000") + number(38, 8, "3000000000") + number(38, 8, "-1.5")
        + number(38, 8, "5000000000")
        + op(Op.Convert, b(0)) + op(Op.Convert, b(1)) + op(Op.Convert, b(2)) + op(Op.Convert, b(3))
        + op(Op.Parse, b(0), text("-40000"), b(1)) + op(Op.Convert, b(0))
    )
    yield "mixed_comparisons", (
        number(38, 8, "1.123456789") + number(38, 8, "1") + number(20, 10, "0.1234567891")
        + number(50, 0, "-1")
        + op(Op.CompareValue, b(Value.Double, 0), double(1.1234567891))
        + op(Op.CompareValue, b(Value.Int, 0), small(1)) + op(Op.CompareValue, b(Value.Short, 3), small(-1))
        + op(Op.CompareValue, b(Value.UShort, 3), int_edge(10))
        + op(Op.CompareValue, b(Value.Text, 0), text("01.12345679000"))
        + op(Op.CompareValue, b(Value.CString, 2), text("0.1234567891"))
        + op(Op.CompareValue, b(Value.Text, 1), text("1x"))
        + op(Op.CompareValue, b(Value.Text, 3), text("1" * 31))
        + op(Op.CompareValue, b(Value.Double, 1), double_edge(18))  # NaN
    )
    yield "text_grammar", (
        number(10, 2, "  -12.50  ") + number(10, 2, "1.235xyz") + number(10, 2, "0.000x")
        + number(5, 5, "1")
        + op(Op.Parse, b(0), text("1.2.3"), b(2)) + op(Op.Parse, b(1), text("12 +"), b(3))
        + op(Op.Parse, b(2), text("1.231xyz"), b(0)) + op(Op.Parse, b(3), text("0.5"), b(1))
        + op(Op.Parse, b(0), text("99999999.995"), b(0)) + op(Op.Parse, b(1), text("- 5"), b(0))
        + op(Op.Parse, b(2), text("1e5"), b(0))
    )
    yield "text_tails", (
        number(10, 2, "1.23456e5") + number(10, 2, "1.2349999") + number(38, 8, "0.0000000005 ")
        + number(10, 0, ".4x")
        + op(Op.Parse, b(0), text("1.234.5"), b(0)) + op(Op.Parse, b(1), text("1.2345-"), b(1))
        + op(Op.Parse, b(2), text("0.001x"), b(2)) + op(Op.Parse, b(3), text("1.2350001  "), b(3))
        + op(Op.CompareValue, b(Value.Text, 1), text("1.0000000001x"))
        + op(Op.Streams, b(2, 0), text("1.2349. 5"))
        + op(Op.Construct, b(Value.Text, 1), text("0." + "0" * 120 + "1 x"))
    )
    yield "raw_texts", (
        number(38, 8, "0") + number(38, 8, "1") + number(38, 8, "2") + number(38, 8, "3")
        + raw_text("  -0012  ") + raw_text("2147483648")
        + raw_text("4294967295") + raw_text("12abc") + raw_text("1 2")
        + raw_text("12.0 x") + raw_text("0012.3400") + raw_text("--5")
        + raw_text("xy") + raw_text(" -.5 ")
    )
    yield "streams_and_values", (
        number(38, 8, "1200") + number(10, 2, "0") + number(5, 5, "0.5") + number(38, 8, "-0.001")
        + op(Op.Streams, b(0, 1, 12)) + op(Op.Streams, b(1, 0), text("  3.14159 next"))
        + op(Op.Streams, b(2, 0), text("")) + assign_value(Value.Double, 1, double(2.675))
        + assign_value(Value.Long, 2, small(1)) + assign_value(Value.UShort, 1, int32(65535))
        + assign_value(Value.Double, 0, double(1e31))
    )
    yield "defaults_and_constructors", (
        number(10, 2, "1.25") + number(100, 8, "5") + number(38, 8, "") + number(38, 8, "0")
        + op(Op.IntOperand, b(1, 0, 2), small(10)) + op(Op.Defaults, rng(20), rng(4))
        + op(Op.Construct, b(Value.Int, 3), small(7)) + op(Op.IntOperand, b(0, 1, 2), small(3))
        + op(Op.Defaults, rng(5), rng(-1)) + op(Op.Defaults, rng(3), rng(3)) + op(Op.IncDec, b(0, 0))
        + op(Op.Construct, b(Value.LenScale, 2), rng(-1), rng(4))
        + op(Op.Construct, b(Value.LenScale, 2), rng(10), rng(11))
        + op(Op.Construct, b(Value.Double, 2), double(-0.0)) + op(Op.Construct, b(Value.Copy, 1, 0))
    )


def check():
    """1 (with the differences) unless fuzz/corpus holds exactly the seeds."""
    expected = dict(seeds())
    present = set(os.listdir(CORPUS))
    problems = [f"missing: {name}" for name in sorted(expected.keys() - present)]
    problems += [f"not written by make_seeds.py: {name}" for name in sorted(present - expected.keys())]
    for name in sorted(expected.keys() & present):
        with open(os.path.join(CORPUS, name), "rb") as f:
            if f.read() != expected[name]:
                problems.append(f"differs: {name}")
    for problem in problems:
        print(f"fuzz/corpus {problem}", file=sys.stderr)
    if problems:
        print("fuzz/corpus is not what fuzz/make_seeds.py writes: run it and commit the seeds", file=sys.stderr)
        return 1
    print(f"fuzz/corpus holds the {len(expected)} seeds")
    return 0


def main(argv):
    if argv == ["--check"]:
        return check()
    if len(argv) > 1 or (argv and argv[0].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[0] if argv else CORPUS
    os.makedirs(out, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

// Strict decimal text to numbers: StrToLong, StrToULong, clsStrPlus::CheckNumber
// and the conversions ToChar .. ToDouble of clsStrPlus.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "tv_double_texts.h"
#include "tv_ref_decimal.h"
#include "tv_test_util.h"
#include "tvncstrb.h"

namespace {
// The code thrown for a status of the text checkers (the reference's table).
int ThrownFor(int nStatus)
{
    // The reference table gives the code that the throwing mode raises for a checker status; 0
    // means the table has no entry, which fails the test, and the 0 is still returned so the case
    // runs on.
    const int nCode = tvref::ThrownCode(nStatus);
    if (nCode == 0)
        ADD_FAILURE() << "no thrown code for status " << nStatus;
    return nCode;
}

// One text and what the parser must report for it; nValue and nEndPos are compared only under the
// conditions given with each field.
struct ParseCase {
    const char* pszText;
    bool bEndPos;    // the caller asks for the end position
    long nValue;     // checked when the status is 0
    int nStatus;
    // On success, the index where reading stopped, after trailing blanks. On failure, the index of
    // the first character at fault: "21474836470" gives 10, the digit that pushes the magnitude
    // past 2147483647, and "1+2" gives 1, the misplaced sign.
    int nEndPos;     // checked when bEndPos is set
};

// Runs one case of StrToLong or StrToULong in both modes: with a status
// out-parameter, and throwing (the end position written before the throw).
template <class F>
void CheckParse(F fnParse, const ParseCase& c)
{
    SCOPED_TRACE(std::string("'") + c.pszText + "'" + (c.bEndPos ? " with end position" : ""));
    // Sentinels: a status the call never writes stays 99 and fails the check, and an end position
    // that was not asked for must stay -99, which shows that nothing writes through a null
    // pointer.
    int nErr = 99;
    int nEndPos = -99;
    // The cast lets one template compare the signed and the unsigned parser's results against the
    // same long field.
    const long nValue = static_cast<long>(fnParse(c.pszText, &nErr, c.bEndPos ? &nEndPos : nullptr));
    EXPECT_EQ(nErr, c.nStatus);
    // The value is compared only on status 0, because the table holds 0 for failing cases.
    if (c.nStatus == 0) {
        EXPECT_EQ(nValue, c.nValue);
    }
    EXPECT_EQ(nEndPos, c.bEndPos ? c.nEndPos : -99);

    // Reset so that the throwing call has to write the position again rather than pass on the
    // first call's value.
    nEndPos = -99;
    // A null status pointer selects the throwing mode, so a good text must give the same value and
    // a bad one must raise the code that ThrownFor maps from its status.
    if (c.nStatus == 0) {
        EXPECT_EQ(static_cast<long>(fnParse(c.pszText, nullptr, c.bEndPos ? &nEndPos : nullptr)), c.nValue);
    } else {
        EXPECT_UTIL_ERROR(ThrownFor(c.nStatus), fnParse(c.pszText, nullptr, c.bEndPos ? &nEndPos : nullptr));
    }
    EXPECT_EQ(nEndPos, c.bEndPos ? c.nEndPos : -99);
}
} // namespace

TEST(StrToNumber, StrToLong)
{
    // Both signs share the limit 2147483647, so "-2147483648" is refused with -4029 just as
    // "2147483648" is. A point is accepted only when zeros and blanks follow it, and a sign
    // anywhere past the start is -4031.
    const ParseCase acase[] = {
        // Nothing to read is a good 0.
        {"", true, 0, 0, 0},
        {"   ", true, 0, 0, 3},
        {"+", true, 0, 0, 1},
        {"-", true, 0, 0, 1},
        {"", false, 0, 0, 0},
        {"  -0012  ", true, -12, 0, 9},
        {"  42  ", false, 42, 0, 0},
        {"+17", true, 17, 0, 3},
        {"0000000000000000000007", true, 7, 0, 22},
        // The 32-bit magnitude, for both signs.
        {"2147483647", true, 2147483647L, 0, 10},
        {"-2147483647", true, -2147483647L, 0, 11},
        {"-000000000000002147483647", false, -2147483647L, 0, 0},
        {"2147483648", true, 0, -4029, 9},
        {"-2147483648", true, 0, -4029, 10},
        {"21474836470", true, 0, -4029, 10},
        {"9999999999", true, 0, -4029, 9},
        {"1000000000000000", false, 0, -4029, 0},
        {"2147483648", false, 0, -4029, 0},
        // Trailing text: an error, unless the caller reads a head.
        {"1 2", false, 0, -4025, 0},
        {"1 2", true, 1, 0, 2},
        {"12abc", false, 0, -4025, 0},
        {"12abc", true, 12, 0, 2},
        {"12\t", false, 0, -4025, 0}, // a tab is no blank
        {"12\t", true, 12, 0, 2},
        {"- 5", false, 0, -4025, 0},
        {"- 5", true, 0, 0, 2},
        // Points: only zeros and blanks may follow, in either mode.
        {"12.", true, 12, 0, 3},
        {"12.000", true, 12, 0, 6},
        {"12.0  ", true, 12, 0, 6},
        {"12.  ", false, 12, 0, 0},
        {"12.5", true, 0, -4024, 3},
        {"12.5", false, 0, -4024, 0},
        {".5", true, 0, -4024, 1},
        {"12. 5", true, 0, -4024, 4},
        {"12.0 x", true, 0, -4024, 5},
        {"12.0 x", false, 0, -4024, 0},
        // Signs after the start.
        {"1+2", true, 0, -4031, 1},
        {"--5", true, 0, -4031, 1},
        {"5-", false, 0, -4031, 0},
    };
    // CheckParse runs every row in both the status mode and the throwing mode.
    for (const ParseCase& c : acase)
        CheckParse(StrToLong, c);
}

TEST(StrToNumber, StrToULong)
{
    // The limit is 4294967295. Any minus sign, even on "-0", is -4026 with the end position at the
    // sign itself (2 for "  -5"), while "+-1" is a sign after the start and gives -4031.
    const ParseCase acase[] = {
        {"", true, 0, 0, 0},
        {"+", true, 0, 0, 1},
        {"+5", true, 5, 0, 2},
        {"  7  ", true, 7, 0, 5},
        {"4294967295", true, 4294967295L, 0, 10},
        {"00004294967295", false, 4294967295L, 0, 0},
        {"2147483648", false, 2147483648L, 0, 0},
        {"4294967296", true, 0, -4030, 9},
        {"42949672950", true, 0, -4030, 10},
        {"99999999999", false, 0, -4030, 0},
        // No sign for the unsigned type, not even for zero.
        {"-0", true, 0, -4026, 0},
        {"-5", true, 0, -4026, 0},
        {"  -5", true, 0, -4026, 2},
        {"-5", false, 0, -4026, 0},
        {"+-1", true, 0, -4031, 1},
        {"1 2", false, 0, -4025, 0},
        {"1 2", true, 1, 0, 2},
        {"12abc", true, 12, 0, 2},
        {"1.5", false, 0, -4024, 0},
        {"3.00", true, 3, 0, 4},
    };
    for (const ParseCase& c : acase)
        CheckParse(StrToULong, c);
    // The value that comes with a refused sign is 0.
    int nErr = 0;
    EXPECT_EQ(StrToULong("-5", &nErr, nullptr), 0UL);
}

TEST(StrToNumber, CheckNumber)
{
    // nDecimals counts fraction digits up to the last non-zero one, and nDigits adds the
    // significant integer digits to them. nErrPos is the text length on success and the index of
    // the fault otherwise.
    struct Case {
        const char* pszText;
        int nStatus;
        int nDigits;
        int nDecimals;
        int nErrPos;
    };
    // Worked: "0012.3400" drops the leading and trailing zeros to 12.34, giving 4 digits and 2
    // decimals, and "100" keeps its integer zeros for 3. A failing text still reports the counts
    // read before the fault, as with "1.2.3", which gives 2, 1 and position 3.
    const Case acase[] = {
        {"0012.3400", 0, 4, 2, 9},
        {"0.05", 0, 2, 2, 4},
        {"100", 0, 3, 0, 3},
        {"-0.000", 0, 0, 0, 6},
        {"  12  ", 0, 2, 0, 6},
        {".5", 0, 1, 1, 2},
        {"-.50", 0, 1, 1, 4},
        {"1.000001", 0, 7, 6, 8},
        {"1.5 ", 0, 2, 1, 4},
        {"123456789012345678901234567890", 0, 30, 0, 30}, // no range limit
        {"", 0, 0, 0, 0},
        {"   ", 0, 0, 0, 3},
        {"+", 0, 0, 0, 1},
        {".", 0, 0, 0, 1},
        {"1.2.3", -4024, 2, 1, 3},
        {"..", -4024, 0, 0, 1},
        {"1 x", -4025, 1, 0, 2},
        {"12abc", -4025, 2, 0, 2},
        {"1e5", -4025, 1, 0, 1},
        {"1. 5", -4025, 1, 0, 3},
        {"1-", -4031, 1, 0, 1},
        {"+-1", -4031, 0, 0, 1},
    };
    for (const Case& c : acase) {
        SCOPED_TRACE(std::string("'") + c.pszText + "'");
        const clsStrPlus str(c.pszText, -1);
        int nDigits = -99, nDecimals = -99, nErrPos = -99;
        EXPECT_EQ(str.CheckNumber(&nDigits, &nDecimals, 0, &nErrPos), c.nStatus);
        EXPECT_EQ(nDigits, c.nDigits);
        EXPECT_EQ(nDecimals, c.nDecimals);
        EXPECT_EQ(nErrPos, c.nErrPos);
        // Null out-parameters are allowed and do not change the status.
        EXPECT_EQ(str.CheckNumber(nullptr, nullptr, 0, nullptr), c.nStatus);

        // Throwing: the same counts and position are written first.
        nDigits = nDecimals = nErrPos = -99;
        // Mode 1 throws on a bad text; a good text returns 0 as before.
        if (c.nStatus == 0) {
            EXPECT_EQ(str.CheckNumber(&nDigits, &nDecimals, 1, &nErrPos), 0);
        } else {
            EXPECT_UTIL_ERROR(ThrownFor(c.nStatus), str.CheckNumber(&nDigits, &nDecimals, 1, &nErrPos));
        }
        EXPECT_EQ(nDigits, c.nDigits);
        EXPECT_EQ(nDecimals, c.nDecimals);
        EXPECT_EQ(nErrPos, c.nErrPos);
    }
}

// The text must hold at most one character: empty gives '\0', and two characters raise -2043.
TEST(StrToNumber, ToChar)
{
    EXPECT_EQ(clsStrPlus().ToChar(), '\0');
    EXPECT_EQ(clsStrPlus("x", -1).ToChar(), 'x');
    EXPECT_EQ(clsStrPlus(" ", -1).ToChar(), ' ');
    EXPECT_UTIL_ERROR(-2043, clsStrPlus("xy", -1).ToChar());
}

// Texts inside the 32-bit range but outside short raise -2048. A point followed by non-zero digits
// raises -2044, trailing text -2045 and a misplaced sign -2054. -32768 is accepted even though
// -2147483648 fails at the 32-bit stage.
TEST(StrToNumber, ToShortAndToUShort)
{
    EXPECT_EQ(clsStrPlus("-32768", -1).ToShort(), -32768);
    EXPECT_EQ(clsStrPlus("32767", -1).ToShort(), 32767);
    EXPECT_EQ(clsStrPlus(" +0 ", -1).ToShort(), 0);
    EXPECT_EQ(clsStrPlus().ToShort(), 0);
    EXPECT_UTIL_ERROR(-2048, clsStrPlus("32768", -1).ToShort());
    EXPECT_UTIL_ERROR(-2048, clsStrPlus("-32769", -1).ToShort());
    EXPECT_UTIL_ERROR(-2048, clsStrPlus("2147483647", -1).ToShort());
    EXPECT_UTIL_ERROR(-2048, clsStrPlus("-2147483647", -1).ToShort());
    // Beyond the 32-bit range the 32-bit code comes first.
    EXPECT_UTIL_ERROR(-2050, clsStrPlus("2147483648", -1).ToShort());
    EXPECT_UTIL_ERROR(-2050, clsStrPlus("-2147483648", -1).ToShort());
    EXPECT_UTIL_ERROR(-2044, clsStrPlus("1.5", -1).ToShort());
    EXPECT_UTIL_ERROR(-2045, clsStrPlus("1x", -1).ToShort());
    EXPECT_UTIL_ERROR(-2054, clsStrPlus("1-", -1).ToShort());

    // -2049 within the 32-bit range but above 65535, -2051 beyond 4294967295, and -2047 for any
    // minus sign, including on zero.
    EXPECT_EQ(clsStrPlus("65535", -1).ToUShort(), 65535);
    EXPECT_EQ(clsStrPlus("0", -1).ToUShort(), 0);
    EXPECT_UTIL_ERROR(-2049, clsStrPlus("65536", -1).ToUShort());
    EXPECT_UTIL_ERROR(-2049, clsStrPlus("4294967295", -1).ToUShort());
    EXPECT_UTIL_ERROR(-2051, clsStrPlus("4294967296", -1).ToUShort());
    EXPECT_UTIL_ERROR(-2047, clsStrPlus("-1", -1).ToUShort());
    EXPECT_UTIL_ERROR(-2047, clsStrPlus("-0", -1).ToUShort());
}

// ToInt and ToLong share the symmetric bound ±2147483647, so both raise -2050 for ±2147483648.
TEST(StrToNumber, ToIntToUIntToLongToULong)
{
    EXPECT_EQ(clsStrPlus("2147483647", -1).ToInt(), 2147483647);
    EXPECT_EQ(clsStrPlus("-2147483647", -1).ToInt(), -2147483647);
    EXPECT_UTIL_ERROR(-2050, clsStrPlus("2147483648", -1).ToInt());
    EXPECT_UTIL_ERROR(-2050, clsStrPlus("-2147483648", -1).ToInt());
    EXPECT_UTIL_ERROR(-2044, clsStrPlus("2.5", -1).ToInt());

    EXPECT_EQ(clsStrPlus("4294967295", -1).ToUInt(), 4294967295u);
    EXPECT_UTIL_ERROR(-2051, clsStrPlus("4294967296", -1).ToUInt());
    EXPECT_UTIL_ERROR(-2047, clsStrPlus("-1", -1).ToUInt());

    EXPECT_EQ(clsStrPlus("2147483647", -1).ToLong(), 2147483647L);
    EXPECT_EQ(clsStrPlus("-2147483647", -1).ToLong(), -2147483647L);
    EXPECT_UTIL_ERROR(-2050, clsStrPlus("2147483648", -1).ToLong());
    EXPECT_UTIL_ERROR(-2050, clsStrPlus("1000000000000000", -1).ToLong()); // 32-bit bounds on a 64-bit long
    // There is no exponent notation: "e3" is trailing text.
    EXPECT_UTIL_ERROR(-2045, clsStrPlus("1e3", -1).ToLong());

    EXPECT_EQ(clsStrPlus("4294967295", -1).ToULong(), 4294967295UL);
    EXPECT_UTIL_ERROR(-2051, clsStrPlus("4294967296", -1).ToULong());
    EXPECT_UTIL_ERROR(-2047, clsStrPlus("-0", -1).ToULong());
    EXPECT_UTIL_ERROR(-2054, clsStrPlus("4-", -1).ToULong());
}

// The text passes the same strict check as the integer conversions but has no range limit, so
// exponent and hex forms are refused as trailing text.
TEST(StrToNumber, ToDouble)
{
    EXPECT_EQ(clsStrPlus(" -.5 ", -1).ToDouble(), -0.5);
    EXPECT_EQ(clsStrPlus().ToDouble(), 0.0);
    EXPECT_EQ(clsStrPlus("12.50", -1).ToDouble(), 12.5);
    EXPECT_EQ(clsStrPlus("0012.3400", -1).ToDouble(), 12.34);
    // A 30-digit integer goes to the nearest double rather than failing.
    EXPECT_EQ(clsStrPlus("123456789012345678901234567890", -1).ToDouble(), 1.2345678901234568e29);
    EXPECT_UTIL_ERROR(-2045, clsStrPlus("1e5", -1).ToDouble());
    EXPECT_UTIL_ERROR(-2044, clsStrPlus("1.2.3", -1).ToDouble());
    EXPECT_UTIL_ERROR(-2054, clsStrPlus("+-1", -1).ToDouble());
    EXPECT_UTIL_ERROR(-2045, clsStrPlus("0x10", -1).ToDouble());
}

// ToDouble gives atof's value in the "C" locale for every text that passes
// the check, also where atof has a way of its own: 0.0 for a text without a
// digit, the sign of a zero, ties, +-HUGE_VAL beyond the range, 0 or a
// subnormal below it.
TEST(StrToNumber, ToDoubleGivesAtofsValue)
{
    const std::string strZeros400(400, '0');
    struct Case {
        std::string strText;
        double dExpected;
    };
    // 9007199254740993 is 2^53 + 1, exactly halfway between two doubles, so the tie goes to the
    // even 2^53. One non-zero digit far behind the point moves it above halfway, to 2^53 + 2. The
    // 400-zero texts reach beyond the range and below the smallest subnormal.
    const Case acase[] = {
        {"", 0.0},
        {"   ", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {" -. ", 0.0},
        {"+.", 0.0},
        {"-0", -0.0},
        {" -000.000 ", -0.0},
        {"+.5", 0.5},
        {"  7  ", 7.0},
        {"-.25", -0.25},
        {"2.75", 2.75},
        {"9007199254740993", 9007199254740992.0}, // halfway: to the even neighbour
        {"9007199254740993.000000000000000000000001", 9007199254740994.0},
        {"1" + std::string(309, '0'), HUGE_VAL},
        {"-1" + strZeros400 + ".5", -HUGE_VAL},
        {"0." + strZeros400 + "1", 0.0},
        {"-0." + strZeros400 + "1", -0.0},
        {"0." + std::string(323, '0') + "494065645841246544", std::numeric_limits<double>::denorm_min()},
        {"17976931348623157" + std::string(292, '0'), DBL_MAX},
    };
    for (const Case& c : acase) {
        // Only the first 60 characters go into the trace, which keeps the 400-zero texts readable.
        SCOPED_TRACE("'" + c.strText.substr(0, 60) + "'");
        const double d = clsStrPlus(c.strText).ToDouble();
        // Each text is checked against both the table value and AtofC, so a wrong table entry
        // shows as well as a wrong conversion.
        EXPECT_TRUE(tvdouble::SameDouble(d, c.dExpected)) << std::hexfloat << d;
        EXPECT_TRUE(tvdouble::SameDouble(d, tvdouble::AtofC(c.strText.c_str()))) << std::hexfloat << d;
    }
}

TEST(StrToNumber, ToDoubleAgreesWithAtofOnRandomTexts)
{
    // The seed goes into the trace, so a failing draw can be repeated.
    const unsigned uSeed = FreshTestSeed();
    SCOPED_TRACE(SeedNote(uSeed));
    std::mt19937_64 rng(uSeed);
    for (int nIter = 0; nIter < 100000; ++nIter) {
        const std::string strText = tvdouble::DrawNumberText(rng);
        const double d = clsStrPlus(strText).ToDouble();
        // ASSERT stops at the first mismatch, and the message shows that text and the double it
        // gave in hex.
        ASSERT_TRUE(tvdouble::SameDouble(d, tvdouble::AtofC(strText.c_str())))
            << "'" << strText << "' gave " << std::hexfloat << d;
    }
}

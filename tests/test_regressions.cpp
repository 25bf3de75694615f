// Regression tests of faults that the fuzz target found: the smallest forms
// of the failing inputs, with hand-written cases of the same kind. The inputs
// themselves are replayed from fuzz/regressions by the fuzz_corpus_replay
// test.
#include <string>

#include "tv_ref_decimal.h"
#include "tv_test_util.h"

namespace {

// Two factors whose product lies below 10^-118 gave an exponent byte that
// wrapped around, and the validity check of the product aborted: exponents
// that the packed form cannot hold must not be stored even for a moment. A
// product below half a unit of the last place is zero (no sign, not null);
// one at the first place beyond the scale still rounds half away from zero.
// The rows marked fuzz are the smallest forms of the inputs that found it,
// the others products of the same kind. The left factor squared (x *= x) is
// checked against the reference too.
TEST(FuzzRegression, ProductFarBelowTheScaleIsZero)
{
    const std::string strTiny = SmallText(99, "1"); // 10^-100
    const std::string strHalf = SmallText(99, "5");
    struct Case {
        int nLen, nScale;
        std::string strX;
        std::string strY;
        std::string strProduct;
    };
    const Case aCases[] = {
        {100, 100, strTiny, strTiny, "0"},
        {100, 100, strTiny, "-" + strTiny, "0"},
        {100, 100, strHalf, "0.2", strTiny}, // 10^-100 exactly
        {100, 100, strHalf, "0.1", strTiny}, // 5 x 10^-101 rounds up
        {100, 100, strHalf, "0.09", "0"},
        {100, 60, SmallText(59, "1"), SmallText(59, "1"), "0"},
        {100, 100, SmallText(59, "7"), SmallText(59, "7"), "0"},
        {100, 100, "0.5", strTiny, strTiny},                                     // 5 x 10^-101 rounds up
        {100, 100, SmallText(59, "1"), SmallText(59, "1"), "0"},                 // fuzz: 10^-120
        {100, 100, "-" + SmallText(59, "1"), SmallText(59, "1"), "0"},           // fuzz: no sign on zero
        {100, 100, SmallText(99, "9"), SmallText(99, "9"), "0"},                 // fuzz: 10^-200
        {60, 60, SmallText(59, "1"), SmallText(59, "1"), "0"},                   // fuzz
        {100, 100, SmallText(50, "5"), SmallText(49, "1"), strTiny},             // fuzz: 5 x 10^-101 rounds up
        {100, 100, SmallText(50, "4"), SmallText(49, "1"), "0"},                 // fuzz: 4 x 10^-101 rounds down
        {100, 100, "-" + SmallText(50, "5"), SmallText(49, "1"), "-" + strTiny}, // fuzz
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.strX + " * " + c.strY + " at (" + std::to_string(c.nLen) + ", " + std::to_string(c.nScale) +
                     ")");
        clsNumDbFld numX = NumAt(c.nLen, c.nScale, c.strX.c_str());
        numX *= NumAt(c.nLen, c.nScale, c.strY.c_str());
        EXPECT_EQ(TextOf(numX), c.strProduct);
        EXPECT_FALSE(NumProbe::Data(numX).IsEmpty());
        if (c.strProduct == "0") {
            EXPECT_EQ(PackedText(numX), "'o'");
        }
        clsNumDbFld numSquare = NumAt(c.nLen, c.nScale, c.strX.c_str());
        numSquare *= numSquare;
        const tvref::Dec x = tvref::FromText(c.strX);
        EXPECT_EQ(TextOf(numSquare), tvref::Store(tvref::Mul(x, x), c.nLen, c.nScale).strText);
    }
}

// The input that found the fault above: the reciprocal of 3 at scale 65,
// squared thirty times, falls below every decimal place.
TEST(FuzzRegression, NegativePowerThatVanishesIsZero)
{
    clsNumDbFld numBase = NumAt(66, 65, "3");
    clsNumDbFld numPower = numBase.Pow(-(1 << 30));
    EXPECT_EQ(PackedText(numPower), "'o'");
    EXPECT_EQ(NumProbe::Len(numPower), 66);
    EXPECT_EQ(NumProbe::Scale(numPower), 65);
    EXPECT_EQ(std::string(NumAt(100, 100, SmallText(9, "1").c_str()).Pow(11).GetText()), "0");
}

} // namespace

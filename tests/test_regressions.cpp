// Regression tests of faults that the fuzz target found: each case is the
// smallest form of a failing input. The inputs themselves are replayed from
// fuzz/regressions by the fuzz_corpus_replay test. The products that fell
// below 10^-118 are rows of NumMul.TinyProductsRoundToZero (test_mul.cpp).
#include <string>

#include "tv_test_util.h"

namespace {

// A product below 10^-118 gave an exponent byte that wrapped around, and the
// validity check of the product aborted. The input that found it: the
// reciprocal of 3 at scale 65, squared thirty times, falls below every
// decimal place.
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

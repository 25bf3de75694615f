// tvnum2: test program of the number class. Runs eighteen announced groups of
// operations on clsNumDbFld, checks most results against the same
// computation in double precision, and writes a closing line when every check
// held.
//
// Output: the banner, one announcement per group and the closing line; never
// a number. A failed check writes its condition text, this file and the line
// to standard error and aborts. A clsUtilException that leaves the body is
// reported on standard output and its code is the exit status (the process
// sees its low byte: -2053 is 251).
//
// Test builds only (never defined for the program itself):
//   TVNUM_SEED_FROM_ARGV        the seed is taken from the first argument, so
//                               that a draw can be repeated
//   TVNUM2_FORCE_CHECK_FAILURE  the remainder check of group 10 is made to fail
//   TVNUM2_FORCE_OVERFLOW       group 18 multiplies its 92 nines by 10 once
//                               more, which raises -2053
//   TVNUM2_PLANT_FAULT          the second argument names a fault to plant in
//                               the number result of a check with a margin for
//                               double precision, one that the check must still
//                               catch (see PlantFault)
//
// Every check is one TV_ASSERT line whose stringified condition is the text
// reported on failure: the spacing inside the conditions is deliberate.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "tvdcndf.h"

namespace {

// The seed of the random draws: the current time in seconds, as unsigned.
// The program ignores its arguments.
unsigned DrawSeed(int argc, char* argv[])
{
#ifdef TVNUM_SEED_FROM_ARGV
    if (argc > 1)
        return static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
#else
    (void)argc;
    (void)argv;
#endif
    return static_cast<unsigned>(std::time(nullptr));
}

#ifdef TVNUM2_PLANT_FAULT
// The planted fault, from the second argument: the name of a fault ("5", "6",
// "9", "10", "10d", "17a" to "17d"; the number is the group of the check, the
// letter tells the faults or the checks of a group apart) and a sign.
const char* g_pszPlantedFault = "";

// Before the check of the fault pszName, when it is the one named: moves num
// up ("+") or down ("-") by numFault, a fault beyond the check's margin.
void PlantFault(clsNumDbFld& num, const char* pszName, const clsNumDbFld& numFault)
{
    size_t nLen = std::strlen(pszName);
    if (std::strncmp(g_pszPlantedFault, pszName, nLen) != 0)
        return;
    const char* pszSign = g_pszPlantedFault + nLen;
    if (std::strcmp(pszSign, "+") == 0)
        num += numFault;
    else if (std::strcmp(pszSign, "-") == 0)
        num -= numFault;
}
#define TVNUM2_PLANT(num, name, fault) PlantFault(num, name, clsNumDbFld(fault))
#else
#define TVNUM2_PLANT(num, name, fault) ((void)0)
#endif

// ---------------------------------------------------------------------------
// Margins of the checks against double precision. A double is within half a
// unit in its last place of the value that it stands for, at most |x| * 2^-53
// from it (DBL_EPSILON is 2^-52). The number results are exact at their 8 (or
// 4) decimals; a check allows for the roundings of the doubles it compares
// them with, and for those of the operands behind those doubles.
// ---------------------------------------------------------------------------

// Room for the roundings of doubles in a check on values of about dValue:
// 2^-51 |dValue|, four roundings of 2^-53 |dValue| (the two doubles compared
// and the subtraction and addition of the check itself, or the three
// roundings behind a double quotient), and never less than for 1.0, which
// leaves that room near zero too. At most 9e-11 for the values of groups 5 to
// 17 (below 2^18), far below their units of 0.00000001 and 0.0001.
double DoubleRoundings(double dValue)
{
    return 2 * DBL_EPSILON * std::max(std::fabs(dValue), 1.0);
}

// The margin of a sum or difference of operands rounded to units of dUnit
// (0.00000001 at 8 decimals, 0.0001 at 4), against the same computed without
// those roundings. Each rounding moves a value by up to half a unit, and two of
// them lie between the two results: in groups 5 and 6 those of dRand1 and
// dRand2 to 8 decimals (1.000000004999 and 2.000000004999 become 1 and 2: the
// sum is 3 for the numbers and 3.000000009998 for the doubles); in group 17
// that of num1 to 4 decimals and that of the sum (0.00005 + 0.00005 is 0.0002
// at 4 decimals and 0.0001 at 8). So the two results may lie a whole unit
// apart, and the doubles add their own roundings.
double TwoRoundings(double dUnit, double dValue)
{
    return dUnit + DoubleRoundings(dValue);
}

// The integer quotient of group 9 against the double quotient d1 / d2. That
// double is the exact quotient of the numbers after three roundings (of d1, of
// d2 and of the division), so where the exact quotient is whole it may lie
// just below it and truncate to one less: 12.999999999999998 for 13. The
// integer quotient must be the truncation toward zero of a value within those
// roundings of the double quotient: that is one integer, or two where a whole
// number lies within the margin.
bool IsTruncatedQuotient(double dQuotient, double dDouble)
{
    double dMargin = DoubleRoundings(dDouble);
    return dQuotient == std::trunc(dDouble - dMargin) || dQuotient == std::trunc(dDouble + dMargin);
}

// The remainder of group 10 against fmod(d1, d2). fmod is exact on its
// doubles, but it truncates their quotient, and where the exact quotient of
// the numbers is whole within the roundings of d1 and d2 (as in
// IsTruncatedQuotient), the doubles' quotient may lie on the other side of
// that whole number. fmod then takes one divisor less (or more) than the
// integer quotient of the numbers, and its remainder lies almost a whole
// divisor from theirs: almost d2 where the exact remainder is 0. Elsewhere the
// two agree within 0.00000001, as the other results at 8 decimals do.
bool IsRemainder(double dRemainder, double dFmod, double dDividend, double dDivisor)
{
    double dDiff = std::fabs(dRemainder - dFmod);
    if (dDiff < 0.00000001)
        return true;
    double dQuotient = dDividend / dDivisor;
    double dMargin = DoubleRoundings(dQuotient);
    bool bNearWhole = std::trunc(dQuotient - dMargin) != std::trunc(dQuotient + dMargin);
    return bNearWhole && std::fabs(dDiff - std::fabs(dDivisor)) < 0.00000001;
}

} // namespace

// Writes an announcement as it stands (each one ends in its own newline). The
// stream is flushed so that the announcement of a group whose check aborts
// the process has reached standard output.
void PrintMsg(const char* pszMsg)
{
    std::cout << pszMsg << std::flush;
}

// Groups 5 to 17, one pass: two operands drawn from -100000 to 100000, their
// arithmetic on numbers against the same in double precision. num1 and num2
// (length 38, scale 8) take the operands, numResult (length 100, scale 8) and
// numResult4 (length 38, scale 4) the results; each is assigned before it is
// read, so the pass depends on nothing but its two draws.
// clang-format off
void TestArithmeticPass(clsNumDbFld& num1, clsNumDbFld& num2, clsNumDbFld& numResult, clsNumDbFld& numResult4)
{
    using std::fabs;
    using std::fmod;
    using std::pow;

    int iRandMin = -100000;
    int iRandMax = 100000;
    double dRand1;
    double dRand2;
    double d1;
    double d2;
    double dResult;

    dRand1 = RandomDouble(iRandMin, iRandMax);
    dRand2 = RandomDouble(iRandMin, iRandMax);

    // Group 5.
    PrintMsg("Testing addition...\n");
    num1 = dRand1;
    num2 = dRand2;
    numResult = num1 + num2;
    d1 = dRand1;
    d2 = dRand2;
    dResult = d1 + d2;
    TVNUM2_PLANT(numResult, "5", "0.00000003");
    TV_ASSERT(fabs( (double)numResult - dResult ) <= TwoRoundings(0.00000001, dResult));

    // Group 6.
    PrintMsg("Testing subtraction...\n");
    num1 = dRand1;
    num2 = dRand2;
    numResult = num1 - num2;
    d1 = dRand1;
    d2 = dRand2;
    dResult = d1 - d2;
    TVNUM2_PLANT(numResult, "6", "0.00000003");
    TV_ASSERT(fabs( (double)numResult - dResult ) <= TwoRoundings(0.00000001, dResult));

    // From here on the double operands are the operands' 8-decimal values.
    dRand1 = (double)num1;
    dRand2 = (double)num2;

    // Group 7.
    PrintMsg("Testing multiplication...\n");
    num1 = dRand1;
    num2 = dRand2;
    numResult = num1 * num2;
    d1 = dRand1;
    d2 = dRand2;
    dResult = d1 * d2;
    TV_ASSERT(fabs( (double)numResult - dResult ) < 0.0001);

    // Group 8.
    PrintMsg("Testing division...\n");
    num1 = dRand1;
    num2 = dRand2;
    numResult = num1 / num2;
    d1 = dRand1;
    d2 = dRand2;
    dResult = d1 / d2;
    TV_ASSERT(fabs( (double)numResult - dResult ) < 0.00000001);

    // Group 9: the integer quotient, truncated toward zero; the operands
    // and dResult are those of group 8.
    PrintMsg("Testing quotient...\n");
    num1.Divide(num2, &numResult, nullptr);
    TVNUM2_PLANT(numResult, "9", "1");
    TV_ASSERT(IsTruncatedQuotient( (double)numResult, dResult ));

    // Group 10: the remainder has the dividend's sign, as fmod's has.
    PrintMsg("Testing remainder...\n");
    dResult = fmod(d1, d2);
    numResult = num1 % num2;
#ifdef TVNUM2_FORCE_CHECK_FAILURE
    dResult += 1.0;
#endif
    TVNUM2_PLANT(numResult, "10", "0.0000001");
    TVNUM2_PLANT(numResult, "10d", num2);
    TV_ASSERT(IsRemainder( (double)numResult, dResult, d1, d2 ));

    // Group 11: a base of magnitude 1 to 10 (the fraction of dRand1 plus the
    // last digit of its integer part) to a whole exponent from -89 to 89.
    PrintMsg("Testing exponentiation...\n");
    d1 = dRand1 - (long)dRand1;
    d1 = d1 + ((long)dRand1 % 10);
    if (d1 >= 0 && d1 < 1)
        d1 = d1 + 1.0;
    else if (d1 < 0 && d1 > -1)
        d1 = d1 - 1.0;
    d2 = (double)((long)dRand2 % 90);
    numResult = d1;
    numResult = numResult.Pow((int)d2);
    dResult = d1;
    dResult = pow(dResult, (int)d2);
    // Large powers are compared by their ratio, the others by their distance.
    if (fabs(dResult) > 1.0)
        dResult = (double)numResult / dResult;
    else
        dResult = fabs((double)numResult - dResult) + 1.0;
    TV_ASSERT(dResult < 1.0001 && dResult > 0.9999);

    // Groups 12 to 16 start from num1 and its double value.
    numResult = num1;
    dResult = (double)numResult;

    // Group 12.
    PrintMsg("Testing pre & post increment...\n");
    TV_ASSERT(fabs( (double)(++numResult) - (++dResult) ) < 0.00000001);
    TV_ASSERT(fabs( (double)(numResult++) - (dResult++) ) < 0.00000001);

    // Group 13.
    PrintMsg("Testing pre & post decrement...\n");
    TV_ASSERT(fabs( (double)(--numResult) - (--dResult) ) < 0.00000001);
    TV_ASSERT(fabs( (double)(numResult--) - (dResult--) ) < 0.00000001);

    // Group 14.
    PrintMsg("Testing absolute value function...\n");
    TV_ASSERT(fabs( (double)(numResult.abs() ) - fabs( dResult )) < 0.00000001);

    // Group 15.
    PrintMsg("Testing extraction of integer part...\n");
    TV_ASSERT((double)numResult.GetIntegerPart() == (long)dResult);

    // Group 16.
    PrintMsg("Testing extraction of decimal part...\n");
    TV_ASSERT(fabs( (double)numResult.GetDecimalPart() - (dResult - (long)dResult) ) < 0.00000001);

    // Group 17: results stored at scale 4 against the same at scale 8.
    PrintMsg("Testing automatic rounding...\n");
    numResult = num1 + num2;
    numResult4 = num1;
    numResult4 = numResult4 + num2;
    TVNUM2_PLANT(numResult4, "17a", "0.0003");
    TV_ASSERT(fabs( (double)numResult4 - (double)numResult ) <= TwoRoundings(0.0001, (double)numResult));
    numResult4 = num1;
    numResult4 += num2;
    TVNUM2_PLANT(numResult4, "17b", "0.0003");
    TV_ASSERT(fabs( (double)numResult4 - (double)numResult ) <= TwoRoundings(0.0001, (double)numResult));

    numResult = num1 - num2;
    numResult4 = num1;
    numResult4 = numResult4 - num2;
    TVNUM2_PLANT(numResult4, "17c", "0.0003");
    TV_ASSERT(fabs( (double)numResult4 - (double)numResult ) <= TwoRoundings(0.0001, (double)numResult));
    numResult4 = num1;
    numResult4 -= num2;
    TVNUM2_PLANT(numResult4, "17d", "0.0003");
    TV_ASSERT(fabs( (double)numResult4 - (double)numResult ) <= TwoRoundings(0.0001, (double)numResult));
}

void TestNumberClass()
{
    clsNumDbFld numTmp("1.123456789"); // 1.12345679 at scale 8
    CString str;
    clsStrPlus strTmp;
    clsValDbFld valTmp;

    short shTmp;
    USHORT ushTmp;
    int iTmp;
    UINT uiTmp;
    long lTmp;
    ULONG ulTmp;
    double dTmp;
    const char* ptrTmp;

    // ----- Group 1: comparisons of numTmp with every value type, both sides.
    PrintMsg("Testing comparisons with different C++ datatypes...\n");

    shTmp = 1;
    TV_ASSERT(shTmp == (short)(double)numTmp);
    TV_ASSERT(!(shTmp == numTmp));
    TV_ASSERT(!(numTmp == shTmp));
    TV_ASSERT(shTmp != numTmp);
    TV_ASSERT(numTmp != shTmp);
    TV_ASSERT(shTmp <= numTmp);
    TV_ASSERT(!(numTmp <= shTmp));
    TV_ASSERT(numTmp >= shTmp);
    TV_ASSERT(!(shTmp >= numTmp));

    ushTmp = 1;
    TV_ASSERT(ushTmp == (USHORT)(double)numTmp);
    TV_ASSERT(!(ushTmp == numTmp));
    TV_ASSERT(!(numTmp == ushTmp));
    TV_ASSERT(ushTmp != numTmp);
    TV_ASSERT(numTmp != ushTmp);
    TV_ASSERT(ushTmp <= numTmp);
    TV_ASSERT(!(numTmp <= ushTmp));
    TV_ASSERT(numTmp >= ushTmp);
    TV_ASSERT(!(ushTmp >= numTmp));

    iTmp = 1;
    TV_ASSERT(iTmp == (int)(double)numTmp);
    TV_ASSERT(!(iTmp == numTmp));
    TV_ASSERT(!(numTmp == iTmp));
    TV_ASSERT(iTmp != numTmp);
    TV_ASSERT(numTmp != iTmp);
    TV_ASSERT(iTmp <= numTmp);
    TV_ASSERT(!(numTmp <= iTmp));
    TV_ASSERT(numTmp >= iTmp);
    TV_ASSERT(!(iTmp >= numTmp));

    uiTmp = 1;
    TV_ASSERT(uiTmp == (UINT)(double)numTmp);
    TV_ASSERT(!(uiTmp == numTmp));
    TV_ASSERT(!(numTmp == uiTmp));
    TV_ASSERT(uiTmp != numTmp);
    TV_ASSERT(numTmp != uiTmp);
    TV_ASSERT(uiTmp <= numTmp);
    TV_ASSERT(!(numTmp <= uiTmp));
    TV_ASSERT(numTmp >= uiTmp);
    TV_ASSERT(!(uiTmp >= numTmp));

    lTmp = 1;
    TV_ASSERT(lTmp == (long)(double)numTmp);
    TV_ASSERT(!(lTmp == numTmp));
    TV_ASSERT(!(numTmp == lTmp));
    TV_ASSERT(lTmp != numTmp);
    TV_ASSERT(numTmp != lTmp);
    TV_ASSERT(lTmp <= numTmp);
    TV_ASSERT(!(numTmp <= lTmp));
    TV_ASSERT(numTmp >= lTmp);
    TV_ASSERT(!(lTmp >= numTmp));

    ulTmp = 1;
    TV_ASSERT(ulTmp == (ULONG)(double)numTmp);
    TV_ASSERT(!(ulTmp == numTmp));
    TV_ASSERT(!(numTmp == ulTmp));
    TV_ASSERT(ulTmp != numTmp);
    TV_ASSERT(numTmp != ulTmp);
    TV_ASSERT(ulTmp <= numTmp);
    TV_ASSERT(!(numTmp <= ulTmp));
    TV_ASSERT(numTmp >= ulTmp);
    TV_ASSERT(!(ulTmp >= numTmp));

    // A double becomes a number with 8 decimals: equal as numbers, not as doubles.
    dTmp = 1.1234567891;
    TV_ASSERT(dTmp != (double)numTmp);
    TV_ASSERT(dTmp == numTmp);
    TV_ASSERT(numTmp == dTmp);
    TV_ASSERT(!(dTmp != numTmp));
    TV_ASSERT(!(numTmp != dTmp));
    TV_ASSERT(dTmp <= numTmp);
    TV_ASSERT(numTmp <= dTmp);
    TV_ASSERT(numTmp >= dTmp);
    TV_ASSERT(dTmp >= numTmp);

    // The text equals numTmp as a number, not as a text ("1.12345679").
    strTmp = "01.12345679000";
    TV_ASSERT(strTmp != (clsStrPlus)numTmp);
    TV_ASSERT(strTmp == numTmp);
    TV_ASSERT(numTmp == strTmp);
    TV_ASSERT(!(strTmp != numTmp));
    TV_ASSERT(!(numTmp != strTmp));
    TV_ASSERT(strTmp <= numTmp);
    TV_ASSERT(numTmp <= strTmp);
    TV_ASSERT(numTmp >= strTmp);
    TV_ASSERT(strTmp >= numTmp);

    ptrTmp = strTmp;
    TV_ASSERT(ptrTmp != (clsStrPlus)numTmp);
    TV_ASSERT(ptrTmp == numTmp);
    TV_ASSERT(numTmp == ptrTmp);
    TV_ASSERT(!(ptrTmp != numTmp));
    TV_ASSERT(!(numTmp != ptrTmp));
    TV_ASSERT(ptrTmp <= numTmp);
    TV_ASSERT(numTmp <= ptrTmp);
    TV_ASSERT(numTmp >= ptrTmp);
    TV_ASSERT(ptrTmp >= numTmp);

    str = static_cast<const char*>(strTmp);
    TV_ASSERT(str != (CString)numTmp);
    TV_ASSERT(str == numTmp);
    TV_ASSERT(numTmp == str);
    TV_ASSERT(!(str != numTmp));
    TV_ASSERT(!(numTmp != str));
    TV_ASSERT(str <= numTmp);
    TV_ASSERT(numTmp <= str);
    TV_ASSERT(numTmp >= str);
    TV_ASSERT(str >= numTmp);

    valTmp = static_cast<const char*>(strTmp);
    TV_ASSERT(valTmp != (clsValDbFld)numTmp);
    TV_ASSERT(valTmp == numTmp);
    TV_ASSERT(numTmp == valTmp);
    TV_ASSERT(!(valTmp != numTmp));
    TV_ASSERT(!(numTmp != valTmp));
    TV_ASSERT(valTmp <= numTmp);
    TV_ASSERT(numTmp <= valTmp);
    TV_ASSERT(numTmp >= valTmp);
    TV_ASSERT(valTmp >= numTmp);

    // The number's own text and standard-string form equal it.
    clsStrPlus str1(numTmp);
    clsStrPlus str2(numTmp);
    clsValDbFld val1 = (CString)numTmp;
    clsValDbFld val2 = (CString)numTmp;
    TV_ASSERT(str1 == numTmp);
    TV_ASSERT(str2 == numTmp);
    TV_ASSERT(numTmp == val1);
    TV_ASSERT(numTmp == val2);

    // ----- Group 2: assignments from every value type.
    PrintMsg("Testing assignments with different C++ datatypes...\n");

    numTmp = shTmp;
    numTmp = ushTmp;
    numTmp = iTmp;
    numTmp = uiTmp;
    numTmp = lTmp;
    numTmp = ulTmp;
    numTmp = dTmp;
    numTmp = "1.01";
    numTmp = str;
    numTmp = static_cast<const char*>(strTmp);
    numTmp = valTmp;

    // ----- Group 3: conversions to every value type (of a whole number: a
    // value with decimals does not convert to an integer type).
    PrintMsg("Testing conversions to different C++ datatypes...\n");

    numTmp = 1;
    shTmp = static_cast<short>(numTmp);
    ushTmp = static_cast<USHORT>(numTmp);
    iTmp = static_cast<int>(numTmp);
    uiTmp = static_cast<UINT>(numTmp);
    lTmp = static_cast<long>(numTmp);
    ulTmp = static_cast<ULONG>(numTmp);
    dTmp = static_cast<double>(numTmp);
    str = (CString)numTmp;
    strTmp = numTmp;
    valTmp = (CString)numTmp;

    // ----- Group 4: unary operators.
    PrintMsg("Testing unary operators...\n");

    TV_ASSERT((double)-numTmp == -dTmp);
    TV_ASSERT((double)+numTmp == +dTmp);

    // ----- Groups 5 to 17: arithmetic on two random operands, against doubles.
    int iLoop;

    clsNumDbFld num1;
    clsNumDbFld num2;
    clsNumDbFld numResult(100, 8);
    clsNumDbFld numResult4(38, 4);

    for (iLoop = 0; iLoop < 1; iLoop++)
        TestArithmeticPass(num1, num2, numResult, numResult4);

    // ----- Group 18: exact operations at length 100 (integer capacity 92).
    PrintMsg("Testing with large numbers...\n");
    num1.SetLenScale(100, -1);
    num2.SetLenScale(100, -1);

    // The 92 nines: the largest integer the capacity holds.
    num1 = 0;
    for (iTmp = 1; iTmp <= 92; iTmp++)
        num1 = num1 * 10 + 9;
#ifdef TVNUM2_FORCE_OVERFLOW
    num1 = num1 * 10;
#endif

    // Only the divisor 7 leaves more than 8 decimals (num1 - num2 is then
    // 0.00000002); the check has no absolute value.
    for (iTmp = 1; iTmp <= 10; iTmp++) {
        num2 = num1 / iTmp;
        num2 *= iTmp;
        TV_ASSERT((double)(num1 - num2) < 0.0000001);
    }

    // The 50-digit integer 98765432109876543210...: five digits per step.
    num1 = 0;
    for (iTmp = 1; iTmp <= 5; iTmp++) {
        num1 *= 100000;
        num1 += 98765.0;
        num1 *= 100000;
        num1 += 43210.0;
    }

    // Dividing this integer by 100 is exact at scale 8.
    for (iTmp = 1; iTmp <= 10; iTmp++) {
        num2 = num1 / 100;
        num2 *= 100;
        TV_ASSERT((double)(num1 - num2) < 0.00000001);
        num1 = num2;
    }
}
// clang-format on

int main(int argc, char* argv[])
{
    std::srand(DrawSeed(argc, argv));
#ifdef TVNUM2_PLANT_FAULT
    if (argc > 2)
        g_pszPlantedFault = argv[2];
#endif

    std::cout << "Performing various tests on Trevlin Number Class\n\n";

    try {
        TestNumberClass();
    } catch (const clsUtilException& exCaught) {
        // The handler works on its own copy of the exception.
        clsUtilException e(exCaught);
        std::cout << "Caught an exception of type clsUtilException:\n";
        std::cout << e.what();
        std::cout << "\n\n";
        return e.m_nErrCode;
    }

    std::cout << "\n\nTrevlin Number Class tested successfully\n\n";
    return 0;
}

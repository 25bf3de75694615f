// A user's file of the library: it includes the public headers alone and uses
// every operator form, the comparisons with every built-in type and the texts
// on both sides, the conversions, the streams and an error. The tests compile
// it with strict warnings and -Werror under each compiler and standard that
// the machine has, and run it as built here: each check that fails is written
// to standard error, and the exit status is the count of failed checks.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "tvdcndf.h"
#include "tvncstrb.h"

namespace {

// Counts the failed checks. main returns it, so exit status 0 means every check passed.
int g_nFailures = 0;

void Check(bool bOk, const char* pszCond, int nLine)
{
    if (!bOk) {
        std::cerr << "header_user.cpp:" << nLine << ": failed: " << pszCond << "\n";
        ++g_nFailures;
    }
}

// #cond turns the expression's own text into the message, and __LINE__ expands where CHECK is
// written, so each report points at its own check.
#define CHECK(cond) Check((cond), #cond, __LINE__)

std::string Text(const clsNumDbFld& num)
{
    // Uses the number's const char* conversion; a number that holds no value gives an empty text,
    // as the checks below show.
    return static_cast<const char*>(num);
}

// Each of ==, !=, <= and >= with the value on either side: numEqual holds the
// value, numAbove a larger one.
template <class T>
void CompareBothSides(T value, const char* pszEqual, const char* pszAbove)
{
    const clsNumDbFld numEqual(pszEqual);
    const clsNumDbFld numAbove(pszAbove);
    // Each comparison is made with the number on the left and again with the value on the left,
    // because those are separate operator overloads.
    CHECK(numEqual == value);
    CHECK(value == numEqual);
    CHECK(!(numAbove == value));
    CHECK(!(value == numAbove));
    CHECK(numAbove != value);
    CHECK(value != numAbove);
    CHECK(!(numEqual != value));
    CHECK(numEqual <= value);
    CHECK(value <= numAbove);
    CHECK(!(numAbove <= value));
    CHECK(numAbove >= value);
    CHECK(value >= numEqual);
    CHECK(!(value >= numAbove));
}

void Construction()
{
    CHECK(Text(clsNumDbFld(static_cast<short>(-7))) == "-7");
    // The extremes of each unsigned type (65535, 4294967295) show that the value keeps its full
    // range with no sign wrap.
    CHECK(Text(clsNumDbFld(static_cast<USHORT>(65535))) == "65535");
    CHECK(Text(clsNumDbFld(-2147483647)) == "-2147483647");
    CHECK(Text(clsNumDbFld(4294967295u)) == "4294967295");
    CHECK(Text(clsNumDbFld(-2147483647L)) == "-2147483647");
    CHECK(Text(clsNumDbFld(4294967295UL)) == "4294967295");
    CHECK(Text(clsNumDbFld(2.5)) == "2.5");
    CHECK(Text(clsNumDbFld("19.995")) == "19.995");
    CHECK(Text(clsNumDbFld(CString("-0.125"))) == "-0.125");

    // The scale 2 rounds what is assigned: "19.995" becomes 20.00, which shows as "20" with the
    // zeros dropped, and "1.005" from text becomes 1.01.
    clsNumDbFld price(10, 2);
    CHECK(Text(price).empty());
    price = "19.995";
    CHECK(Text(price) == "20");
    price = CString("1.005");
    CHECK(Text(price) == "1.01");
    // Each built-in type is assigned in turn; only the last one, 8UL, is checked.
    price = static_cast<short>(3);
    price = static_cast<USHORT>(4);
    price = 5;
    price = 6u;
    price = 7L;
    price = 8UL;
    CHECK(Text(price) == "8");
    price = 2.675; // the double lies below 2.675
    CHECK(Text(price) == "2.67");
    const clsNumDbFld numCopy(price);
    price = numCopy;
    CHECK(price.Compare(numCopy) == 0);
    CHECK(g_numZero.IsZero() && g_numOne == 1);
}

void Operators()
{
    const clsNumDbFld a("7.5");
    const clsNumDbFld b("2");
    CHECK(Text(a + b) == "9.5");
    CHECK(Text(a - b) == "5.5");
    CHECK(Text(a * b) == "15");
    CHECK(Text(a / b) == "3.75");
    CHECK(Text(a % b) == "1.5");
    CHECK(Text(a + 1) == "8.5");
    CHECK(Text(a * 2) == "15");
    CHECK(Text(a / 3) == "2.5");
    CHECK(Text(+a) == "7.5");
    CHECK(Text(-a) == "-7.5");
    CHECK(Text((-a).abs()) == "7.5");

    clsNumDbFld x("1");
    x += b;
    CHECK(Text(x) == "3");
    x -= a;
    CHECK(Text(x) == "-4.5");
    x *= b;
    CHECK(Text(x) == "-9");
    x /= b;
    CHECK(Text(x) == "-4.5");
    x %= b;
    CHECK(Text(x) == "-0.5");
    // Prefix forms give the new value and postfix forms the old one, stepping between -0.5 and
    // 0.5.
    CHECK(Text(++x) == "0.5");
    CHECK(Text(--x) == "-0.5");
    CHECK(Text(x++) == "-0.5" && Text(x) == "0.5");
    CHECK(Text(x--) == "0.5" && Text(x) == "-0.5");

    clsNumDbFld numDividend("7");
    clsNumDbFld numQuotient;
    clsNumDbFld numRemainder;
    // 7 = (-2)(-3) + 1: the quotient is cut toward zero and the remainder has the dividend's sign,
    // as % gave -0.5 for -4.5 % 2 above.
    numDividend.Divide(clsNumDbFld("-2"), &numQuotient, &numRemainder);
    CHECK(Text(numQuotient) == "-3" && Text(numRemainder) == "1");
    CHECK(Text(clsNumDbFld("1.01").Pow(9)) == "1.09368528");
    CHECK(a.Compare(b) == 1 && b.Compare(a) == -1 && (-a).CompareAbs(a) == 0);
    CHECK(Text(clsNumDbFld("-123.45").GetIntegerPart()) == "-123");
    CHECK(Text(clsNumDbFld("-123.45").GetDecimalPart()) == "-0.45");

    clsNumDbFld numRounded("123.456");
    numRounded.Round(1);
    CHECK(Text(numRounded) == "123.5");
    // At scale 0 the value 123.5 rounds to 124; GetIntLen then reports 5.
    numRounded.SetLenScale(5, 0);
    CHECK(Text(numRounded) == "124" && numRounded.GetIntLen() == 5);
}

void MixedComparisons()
{
    CompareBothSides(static_cast<short>(-7), "-7", "-6");
    // Each value above the type's maximum (65536, 4294967296) shows that the comparison does not
    // wrap within the built-in type.
    CompareBothSides(static_cast<USHORT>(65535), "65535", "65536");
    CompareBothSides(-2147483647, "-2147483647", "0");
    CompareBothSides(4294967295u, "4294967295", "4294967296");
    CompareBothSides(-2147483647L, "-2147483647", "-2147483646");
    CompareBothSides(4294967295UL, "4294967295", "4294967295.5");
    CompareBothSides(2.5, "2.5", "2.51");
    CompareBothSides("12.5", "12.5", "13");
    CompareBothSides(CString("-0.001"), "-0.001", "0");

    const clsNumDbFld num("12.5");
    // "12.50" equals the number: the values are compared, not the texts.
    CHECK(num == "12.5" && "12.50" == num && num != "12.4" && "13" >= num);
    char szText[] = "12.5";
    // Both a char array and a plain char* must resolve to the text comparison.
    CHECK(num == szText && num <= static_cast<char*>(szText));
}

void Conversions()
{
    const clsNumDbFld num("-12");
    const short s = num;
    const int n = num;
    const long l = num;
    const double d = num;
    CHECK(s == -12 && n == -12 && l == -12 && d == -12.0);
    const clsNumDbFld numPositive("40000");
    const USHORT us = clsNumDbFld("65535");
    const UINT u = numPositive;
    const ULONG ul = numPositive;
    CHECK(us == 65535 && u == 40000 && ul == 40000);
    const CString str = num;
    CHECK(str == "-12");
    const char* psz = num;
    CHECK(std::string(psz) == "-12");
    const clsStrPlus strPlus(num);
    CHECK(strPlus == "-12" && strPlus.ToInt() == -12 && strPlus.GetLength() == 3);
    // A number with no value converts to 0 as an int.
    CHECK(Text(clsNumDbFld(5, 2)).empty() && static_cast<int>(clsNumDbFld(5, 2)) == 0);
    CHECK(StrToLong("-42", nullptr, nullptr) == -42);
    int nErr = 0;
    // Text with no digits gives 0 and reports the failure through nErr.
    CHECK(StrToULong("x", &nErr, nullptr) == 0 && nErr != 0);
}

void Streams()
{
    std::ostringstream os;
    os << clsNumDbFld("1.50") << ' ' << clsNumDbFld("-0.25");
    CHECK(os.str() == "1.5 -0.25");
    std::istringstream is("12.345 7");
    // Reading rounds to the target's scale: "12.345" becomes 12.35, and the default number takes
    // "7" as it is.
    clsNumDbFld numIn(10, 2);
    clsNumDbFld numNext;
    is >> numIn >> numNext;
    CHECK(Text(numIn) == "12.35" && Text(numNext) == "7");
}

void Errors()
{
    // Code 0 matches no row, so errLast starts with "Unknown Error" until the assignment in the
    // handler.
    clsUtilException errLast(0);
    try {
        clsNumDbFld price(10, 2);
        // Too many integer digits for a number of length 10 and scale 2: this throws -2053.
        price = "123456789";
        // Reached only if nothing was thrown, and then counted as a failure.
        CHECK(false);
    } catch (const clsUtilException& e) {
        CHECK(e.m_nErrCode == -2053);
        CHECK(std::string(e.what()) == "Error: -2053  Encountered overflow in Number class");
        const clsUtilException errCopy(e);
        CHECK(errCopy.m_nErrCode == -2053);
        // Uses the copy assignment, so the error outlives e once the handler ends.
        errLast = e;
    }
    CHECK(errLast.m_nErrCode == -2053);
    try {
        (void)(clsNumDbFld("1") / clsNumDbFld("0"));
        CHECK(false);
    } catch (const std::exception& e) {
        // Caught through the base class; the what() text contains the code -2046 of the division
        // by zero.
        CHECK(std::string(e.what()).find("-2046") != std::string::npos);
    }
}

void ThroughTheBase()
{
    // A number owned and deleted through its base class.
    std::unique_ptr<CObject> pObj(new clsNumDbFld("1.5"));
    pObj->CheckValid();
    CHECK(Text(dynamic_cast<const clsNumDbFld&>(*pObj)) == "1.5");
    // Deletes through the CObject pointer, before the function ends.
    pObj.reset();
}

} // namespace

int main()
{
    Construction();
    Operators();
    MixedComparisons();
    Conversions();
    Streams();
    Errors();
    ThroughTheBase();
    return g_nFailures;
}

// Models of the library's operations, built on the reference decimal
// (tv_ref_decimal.h): for operands whose exact values are known, the error
// code an operation raises and what it leaves in its target (value, length
// and scale). The fuzz target checks every operation against them. Storing a
// value, parsing a text and rounding are the reference's own rules; the
// models only put them together the way each operation does.
#ifndef TV_REF_MODELS_H
#define TV_REF_MODELS_H

#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "tv_ref_decimal.h"

namespace tvref {
namespace model {

// The largest length of a number.
constexpr int kMaxLen = 100;

// The arithmetic operators (the fuzz target's input encodes them in this
// order).
enum class Arith { Add, Sub, Mul, Div, Mod };
constexpr int kArithCount = 5;

// ---------------------------------------------------------------------------
// Values from texts and built-in types
// ---------------------------------------------------------------------------

// Storing a value that a text or a built-in value gave: as StoreValue, but
// any failure leaves null.
inline int StoreParsed(const Dec& exact, int nLen, int nScale, Dec* pVal)
{
    int nCode = StoreValue(exact, nLen, nScale, pVal);
    if (nCode != 0)
        *pVal = Null();
    return nCode;
}

// Assignment from an integer: 0 and 1 copy the global numbers (a 1 that does
// not fit keeps the old value); others go through their text.
inline int AssignInt(const Dec& v, int nLen, int nScale, Dec* pVal)
{
    if (IsZero(v)) {
        *pVal = Zero();
        return 0;
    }
    if (Cmp(v, FromInt(1)) == 0)
        return StoreValue(v, nLen, nScale, pVal);
    return StoreParsed(v, nLen, nScale, pVal);
}

// The text of a double with nDecimals decimals, as printf's "%.*f" writes it.
inline std::string DoubleText(double d, int nDecimals)
{
    char sz[640];
    std::snprintf(sz, sizeof(sz), "%.*f", nDecimals, d);
    return sz;
}

// Assignment from a double: 0 and 1 as the integers; any other value through
// its text at the number's scale; NaN and the infinities raise -2045 and
// leave null.
inline int AssignDouble(double d, int nLen, int nScale, Dec* pVal)
{
    if (d == 0.0)
        return AssignInt(Zero(), nLen, nScale, pVal);
    if (d == 1.0)
        return AssignInt(FromInt(1), nLen, nScale, pVal);
    Dec exact;
    if (!ParseClean(DoubleText(d, nScale), &exact)) {
        *pVal = Null();
        return -2045;
    }
    return StoreParsed(exact, nLen, nScale, pVal);
}

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

// a op= b with a at (nLen, nScale): *pVal gets a, then the stored result.
// Adding or subtracting a zero, and multiplying a zero, leave a as it is; a
// zero factor gives zero; a zero divisor raises -2046 and a zero dividend
// stays; a quotient with more integer digits than a holds raises -2053
// before anything is computed; the quotient is cut after nScale + 1 decimals
// and then stored (rounded); the remainder has the dividend's sign.
inline int Compound(Arith op, const Dec& a, const Dec& b, int nLen, int nScale, Dec* pVal)
{
    *pVal = a;
    switch (op) {
    case Arith::Add:
        return IsZero(b) ? 0 : StoreValue(Add(a, b), nLen, nScale, pVal);
    case Arith::Sub:
        return IsZero(b) ? 0 : StoreValue(Sub(a, b), nLen, nScale, pVal);
    case Arith::Mul:
        if (IsZero(a))
            return 0;
        if (IsZero(b)) {
            *pVal = b;
            return 0;
        }
        return StoreValue(Mul(a, b), nLen, nScale, pVal);
    case Arith::Div:
    case Arith::Mod:
        break;
    }
    if (IsZero(b))
        return -2046;
    if (IsZero(a))
        return 0;
    if (Exponent(a) - Exponent(b) >= nLen - nScale)
        return -2053;
    if (op == Arith::Div)
        return StoreValue(DivTrunc(a, b, nScale + 1), nLen, nScale, pVal);
    return StoreValue(Rem(a, b), nLen, nScale, pVal);
}

// a op b with the result at (nLen, nScale) (tvref::ResultPrecision): a is stored
// there first (its overflow is the operator's), then as a op= b.
inline int Binary(Arith op, const Dec& a, const Dec& b, int nLen, int nScale, Dec* pVal)
{
    Dec left = Null();
    int nCode = StoreValue(a, nLen, nScale, &left);
    if (nCode != 0)
        return nCode;
    return Compound(op, left, b, nLen, nScale, pVal);
}

// ++x and --x (bPrefix), x++ and x--, on x at (nLen, nScale): the prefix
// forms first make a number of the int 1 at the default precision (which
// fails when the defaults have no integer digit), then each adds or
// subtracts 1 as x += 1 does. *pVal gets x, then the stored result.
inline int IncDec(bool bPrefix, bool bIncrement, const Dec& x, int nLen, int nScale, int nDefLen, int nDefScale,
                  Dec* pVal)
{
    Dec one = FromInt(1);
    *pVal = x;
    if (bPrefix) {
        Dec tmp;
        int nCode = AssignInt(one, nDefLen, nDefScale, &tmp);
        if (nCode != 0)
            return nCode;
    }
    return Compound(bIncrement ? Arith::Add : Arith::Sub, x, one, nLen, nScale, pVal);
}

// Whether Pow(n) of a is modelled: all but a power of INT_MIN on a value that
// is not zero (its magnitude is no int).
inline bool PowModelled(const Dec& a, int n)
{
    return n != std::numeric_limits<int>::min() || IsZero(a);
}

// a.Pow(n) for a at (*pnLen, *pnScale), n modelled: the power 0 gives 1 at
// (38, 8); a zero base stays zero and raises -2055 for a negative power;
// else square-and-multiply, each product stored at the precision of its
// left factor: the running product of the odd steps at the base's precision
// (one integer digit more when it has none), the squares at the base's. A
// negative power starts from 1 / a at that precision, stored at the base's.
inline int Pow(const Dec& a, int n, int* pnLen, int* pnScale, Dec* pVal)
{
    int nLen = *pnLen, nScale = *pnScale;
    if (n == 0) {
        *pVal = FromInt(1);
        *pnLen = 38;
        *pnScale = 8;
        return 0;
    }
    if (IsZero(a)) {
        *pVal = a;
        return n < 0 ? -2055 : 0;
    }
    int nTmpLen = nLen == nScale ? nLen + 1 : nLen;
    Dec tmp = FromInt(1);
    Dec acc = a;
    long long m = n;
    int nCode = 0;
    if (m < 0) {
        Dec q;
        nCode = Binary(Arith::Div, tmp, a, nTmpLen, nScale, &q);
        if (nCode == 0)
            nCode = StoreValue(q, nLen, nScale, &acc);
        m = -m;
    }
    while (nCode == 0 && m != 1) {
        if (m & 1)
            nCode = Compound(Arith::Mul, tmp, acc, nTmpLen, nScale, &tmp);
        if (nCode == 0)
            nCode = Compound(Arith::Mul, acc, acc, nLen, nScale, &acc);
        m >>= 1;
    }
    if (nCode == 0)
        nCode = Compound(Arith::Mul, acc, tmp, nLen, nScale, &acc);
    *pVal = acc;
    return nCode;
}

// A target of Divide: its length and scale, and the value it holds.
struct DivTarget {
    int nLen = 0;
    int nScale = 0;
    Dec val;
};

// a.Divide(b, pQuot, pRem) for a dividend of nIntLenA integer digits (a
// null target pointer is a target not given; bSame: one number given for
// both). No quotient target raises 2002, the same number for both 2001, a
// zero divisor -2046; a zero dividend is stored in the remainder, then in the
// quotient; a quotient with more integer digits than the dividend holds
// raises -2053 before anything is stored; otherwise the remainder is stored
// first, then the quotient truncated to an integer. The targets' values are
// what they hold after a success. *pbSettled is false when one of those
// stores fails: which targets changed then is not modelled.
inline int Divide(const Dec& a, int nIntLenA, const Dec& b, DivTarget* pQuot, DivTarget* pRem, bool bSame,
                  bool* pbSettled)
{
    *pbSettled = true;
    if (!pQuot)
        return 2002;
    if (bSame)
        return 2001;
    if (IsZero(b))
        return -2046;
    int nCode = 0;
    if (IsZero(a)) {
        if (pRem)
            nCode = StoreValue(a, pRem->nLen, pRem->nScale, &pRem->val);
        if (nCode == 0)
            nCode = StoreValue(a, pQuot->nLen, pQuot->nScale, &pQuot->val);
        return nCode;
    }
    if (Exponent(a) - Exponent(b) >= nIntLenA)
        return -2053;
    std::pair<Dec, Dec> qr = IntegerDivision(a, b);
    if (pRem)
        nCode = StoreValue(qr.second, pRem->nLen, pRem->nScale, &pRem->val);
    if (nCode == 0)
        nCode = StoreValue(qr.first, pQuot->nLen, pQuot->nScale, &pQuot->val);
    *pbSettled = nCode == 0;
    return nCode;
}

// ---------------------------------------------------------------------------
// Length, scale and rounding
// ---------------------------------------------------------------------------

// Rounds *pVal to nDecimals decimals in a number of nIntCap integer digits,
// by RoundText's rule: a carry that no longer fits raises -2053 and leaves
// null.
inline int RoundValue(int nDecimals, int nIntCap, Dec* pVal)
{
    Outcome out = RoundText(Text(*pVal), nDecimals, nIntCap);
    *pVal = out.nErr == 0 ? FromText(out.strText) : Null();
    return out.nErr;
}

// The length and scale that SetLenScale or SetDefaultLenScale asks for
// (nLenArg, nScaleArg, -1 keeping the current *pnNewLen / *pnNewScale): 2001
// for a length outside 1..kMaxLen or a scale outside 0..length, else 0.
inline int NewLenScale(int nLenArg, int nScaleArg, int* pnNewLen, int* pnNewScale)
{
    if (nLenArg != -1)
        *pnNewLen = nLenArg;
    if (nScaleArg != -1)
        *pnNewScale = nScaleArg;
    if (nLenArg != -1 && (nLenArg < 1 || nLenArg > kMaxLen))
        return 2001;
    if (nScaleArg != -1 && (nScaleArg < 0 || nScaleArg > *pnNewLen))
        return 2001;
    return 0;
}

// SetLenScale(nLenArg, nScaleArg) on a number of (*pnLen, *pnScale) holding
// *pVal, -1 keeping that one: a length outside 1..kMaxLen or a scale outside
// 0..length raises 2001 and changes nothing; fewer integer digits than the
// value has raise -2053 and change nothing; else the number takes the new
// length and scale and its value is rounded to the new scale, and a carry
// that no longer fits raises -2053 and leaves null.
inline int SetLenScale(int nLenArg, int nScaleArg, int* pnLen, int* pnScale, Dec* pVal)
{
    int nNewLen = *pnLen;
    int nNewScale = *pnScale;
    if (NewLenScale(nLenArg, nScaleArg, &nNewLen, &nNewScale) != 0)
        return 2001;
    if (nNewLen - nNewScale < *pnLen - *pnScale && IntDigits(*pVal) > nNewLen - nNewScale)
        return -2053;
    *pnLen = nNewLen;
    *pnScale = nNewScale;
    return RoundValue(nNewScale, nNewLen - nNewScale, pVal);
}

// Round(nScaleArg) on a number of (nLen, nScale) holding *pVal: to
// nScaleArg decimals (to the scale when nScaleArg is outside 0..nScale); a
// carry that no longer fits raises -2053 and leaves null.
inline int RoundNumber(int nScaleArg, int nLen, int nScale, Dec* pVal)
{
    int nEff = nScaleArg < 0 || nScaleArg > nScale ? nScale : nScaleArg;
    return RoundValue(nEff, nLen - nScale, pVal);
}

// SetDefaultLenScale(nLenArg, nScaleArg), -1 keeping that one: 2001 for a
// length outside 1..kMaxLen or a scale outside 0..length, the defaults
// unchanged; else the defaults (*pnLen, *pnScale) become the new ones.
inline int SetDefaults(int nLenArg, int nScaleArg, int* pnLen, int* pnScale)
{
    int nNewLen = *pnLen;
    int nNewScale = *pnScale;
    if (NewLenScale(nLenArg, nScaleArg, &nNewLen, &nNewScale) != 0)
        return 2001;
    if (nNewScale > nNewLen)
        return 2001;
    *pnLen = nNewLen;
    *pnScale = nNewScale;
    return 0;
}

// The (length, scale) constructor with a length other than -1: 2001 for a
// length outside 1..kMaxLen or a scale outside -1..length; the scale -1
// means 0. The number is null.
inline int ConstructLenScale(int nLenArg, int nScaleArg, int* pnLen, int* pnScale)
{
    *pnLen = nLenArg;
    *pnScale = nScaleArg == -1 ? 0 : nScaleArg;
    return (nLenArg < 1 || nLenArg > kMaxLen || nScaleArg < -1 || nScaleArg > nLenArg) ? 2001 : 0;
}

// ---------------------------------------------------------------------------
// Parts and conversions
// ---------------------------------------------------------------------------

// GetIntegerPart of a at (*pnLen, *pnScale): the integer part at the same
// precision; a value below one (not zero) gives zero at (38, 8).
inline Dec IntegerPart(const Dec& a, int* pnLen, int* pnScale)
{
    if (!IsZero(a) && Exponent(a) < 0) {
        *pnLen = 38;
        *pnScale = 8;
        return Zero();
    }
    return Trunc(a);
}

// GetDecimalPart of a, at a's precision: what follows the point (a value
// below one is that already).
inline Dec DecimalPart(const Dec& a)
{
    if (IsZero(a) || Exponent(a) < 0)
        return a;
    return Sub(a, Trunc(a));
}

// The conversion of a number holding d to an integer type of range
// nMin..nMax: the code, or 0 and *pnValue. A negative value for an unsigned
// type raises -2047; an integer part beyond the 32-bit bounds -2050 (signed)
// or -2051 (unsigned), whatever the type; decimals -2044; beyond the type's
// own range -2048 (signed) or -2049 (unsigned). Null converts to 0.
inline int ToInteger(const Dec& d, bool bUnsigned, long long nMin, long long nMax, long long* pnValue)
{
    *pnValue = 0;
    if (IsZero(d))
        return 0;
    if (bUnsigned && d.bNeg)
        return -2047;
    if (CmpMag(Trunc(d), FromInt(bUnsigned ? 4294967295LL : 2147483647LL)) > 0)
        return bUnsigned ? -2051 : -2050;
    if (Decimals(d) > 0)
        return -2044;
    long long n = std::stoll(Text(d));
    if (n < nMin || n > nMax)
        return bUnsigned ? -2049 : -2048;
    *pnValue = n;
    return 0;
}

// ---------------------------------------------------------------------------
// The text-to-integer parsers and CheckNumber
// ---------------------------------------------------------------------------

// A text that holds an integer alone: blanks, a sign, digits, a point
// followed by zeros only, blanks.
struct PlainInteger {
    bool bPlain = false; // the text has that form
    bool bNeg = false;
    Dec mag; // the magnitude of the digits (zero when there are none)
};

inline PlainInteger ReadPlainInteger(const std::string& str)
{
    PlainInteger out;
    std::string strDigits;
    size_t i = 0;
    while (i < str.size() && str[i] == ' ')
        ++i;
    if (i < str.size() && (str[i] == '+' || str[i] == '-')) {
        out.bNeg = str[i] == '-';
        ++i;
    }
    while (i < str.size() && str[i] >= '0' && str[i] <= '9')
        strDigits += str[i++];
    if (i < str.size() && str[i] == '.') {
        ++i;
        while (i < str.size() && str[i] == '0')
            ++i;
    }
    while (i < str.size() && str[i] == ' ')
        ++i;
    out.bPlain = i == str.size();
    ParseClean(strDigits, &out.mag);
    out.mag.bNull = false;
    return out;
}

// StrToLong (or StrToULong, bUnsigned) of a plain integer: its status, and
// with status 0 its value in *pnValue. A minus on an unsigned value gives
// -4026; a magnitude beyond the 32-bit range -4029 (signed) or -4030
// (unsigned).
inline int StrToIntegerStatus(const PlainInteger& text, bool bUnsigned, long long* pnValue)
{
    *pnValue = 0;
    if (bUnsigned && text.bNeg)
        return -4026;
    if (CmpMag(text.mag, FromInt(bUnsigned ? 4294967295LL : 2147483647LL)) > 0)
        return bUnsigned ? -4030 : -4029;
    *pnValue = (text.bNeg ? -1 : 1) * std::stoll(Text(text.mag));
    return 0;
}

// What CheckNumber counts in a text that ParseClean reads: the digits from
// the first significant integer digit to the last non-zero decimal, and
// those decimals.
inline void CountDigits(const std::string& str, int* pnDigits, int* pnDecimals)
{
    size_t nPoint = str.find('.');
    std::string strInt, strFrac;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] < '0' || str[i] > '9')
            continue;
        (nPoint != std::string::npos && i > nPoint ? strFrac : strInt) += str[i];
    }
    size_t nLead = strInt.find_first_not_of('0');
    int nIntDigits = nLead == std::string::npos ? 0 : static_cast<int>(strInt.size() - nLead);
    size_t nLast = strFrac.find_last_not_of('0');
    int nFrac = nLast == std::string::npos ? 0 : static_cast<int>(nLast + 1);
    *pnDigits = nIntDigits + nFrac;
    *pnDecimals = nFrac;
}

} // namespace model
} // namespace tvref

#endif // TV_REF_MODELS_H

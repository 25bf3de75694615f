// The working form clsWorkNum, in which the sums that the packed engine leaves
// and every rounding of a stored value compute on the stack (the table in
// tvdcndf_packed.h says which operation uses which form). Internal to the
// library.
//
// A working value is the magnitude as base-100 digits 0..99 on the fixed grid
// of the powers of 100, most significant first: aDigit[i] stands for
// 100^(nPow - i). The packed pairs sit on that grid when e is odd; for an even
// e every pair is cut in two (123.45, e = 2, works as 1 | 23 | 45 with nPow 1).
// Two working values therefore line up by whole digits, whatever their
// exponents, and a carry or a borrow never needs a shift of one decimal digit.
// Packing turns the grid back into pairs that begin with the first significant
// digit.
#ifndef TVDCNDF_WORK_H
#define TVDCNDF_WORK_H

#include <cstring>

#include "tvdcndf_packed.h"

namespace tvpacked {

// Digits of a working value. An unrounded sum or difference spans at most
// 100 integer and 101 decimal places plus a carry, a product before its
// rounding 51 + 51 digits: 102 at most, with room to spare.
constexpr int kWorkDigits = 112;

struct clsWorkNum {
    int nPow;       // aDigit[0] stands for 100^nPow
    int nDigits;    // digits in use; 0 for zero and for the null value
    bool bNegative; // the sign of the value
    bool bNull;     // the null value
    unsigned char aDigit[kWorkDigits];
};

// floor(n / 2), also for a negative n.
inline int FloorHalf(int n)
{
    return (n - (n & 1)) / 2;
}

// Requires: a valid packed value of nLen bytes that is neither zero nor null.
// Gives: its working form, first and last digit not 0.
inline void Unpack(const char* pData, int nLen, clsWorkNum& w)
{
    const int nExp = DecodeExponentByte(pData[0], pData[1]);
    const char* pBytes = pData + 2;
    const int nBytes = nLen - 2;
    w.bNegative = pData[0] == kSignNegative;
    w.bNull = false;
    w.nPow = FloorHalf(nExp);
    const unsigned char* pU = reinterpret_cast<const unsigned char*>(pBytes);
    if (nExp & 1) {
        for (int i = 0; i < nBytes; ++i)
            w.aDigit[i] = kDigitTables.anPair[pU[i]];
        w.nDigits = nBytes;
        return;
    }
    // e even: the first digit stands alone in the units of 100^nPow, and
    // every later grid digit takes one digit from each of two pairs.
    w.aDigit[0] = kDigitTables.anHigh[pU[0]];
    for (int i = 1; i < nBytes; ++i)
        w.aDigit[i] = static_cast<unsigned char>(kDigitTables.anLow10[pU[i - 1]] + kDigitTables.anHigh[pU[i]]);
    const unsigned char nLast = kDigitTables.anLow10[pU[nBytes - 1]];
    w.aDigit[nBytes] = nLast;
    w.nDigits = nBytes + (nLast != 0);
}

// Requires: a valid packed value of nLen bytes. Gives: its working form;
// zero and the null value have no digits.
inline void Load(const char* pData, int nLen, clsWorkNum& w)
{
    if (nLen > 1) {
        Unpack(pData, nLen, w);
        return;
    }
    w.nPow = 0;
    w.nDigits = 0;
    w.bNegative = false;
    w.bNull = nLen == 0;
}

// Requires: first digit not 0. Gives: the decimal exponent of the first
// significant digit.
inline int ExponentOf(const clsWorkNum& w)
{
    return 2 * w.nPow + (w.aDigit[0] >= 10 ? 1 : 0);
}

// Requires: first and last digit not 0, and a value whose packed form fits
// kMaxPackedBytes (every rounded result that passed its capacity test does).
// Gives: the packed form with its NUL in pOut, and its length.
inline int Pack(const clsWorkNum& w, char* pOut)
{
    const bool bNegative = w.bNegative;
    const int n = w.nDigits;
    char* pBytes = pOut + 2;
    int nBytes = n;
    if (w.aDigit[0] >= 10) {
        for (int i = 0; i < n; ++i)
            pBytes[i] = PairByte(w.aDigit[i], bNegative);
    } else {
        // The first significant digit is the low one of the first grid digit:
        // every pair takes one digit from each of two grid digits.
        for (int i = 0; i + 1 < n; ++i)
            pBytes[i] = PairByte(kDigitTables.anLow10[w.aDigit[i] + kByteOffset] +
                                     kDigitTables.anHigh[w.aDigit[i + 1] + kByteOffset],
                                 bNegative);
        int nLastPair = kDigitTables.anLow10[w.aDigit[n - 1] + kByteOffset];
        if (nLastPair == 0)
            --nBytes;
        else
            pBytes[n - 1] = PairByte(nLastPair, bNegative);
    }
    pOut[0] = bNegative ? kSignNegative : kSignPositive;
    pOut[1] = EncodeExponentByte(ExponentOf(w), bNegative);
    pBytes[nBytes] = 0;
    return nBytes + 2;
}

// Drops leading and trailing zero digits (leading ones lower nPow).
// Gives: false when no digit is left (the value is zero).
inline bool Normalise(clsWorkNum& w)
{
    int nLead = 0;
    while (nLead < w.nDigits && w.aDigit[nLead] == 0)
        ++nLead;
    if (nLead == w.nDigits)
        return false;
    int n = w.nDigits;
    while (w.aDigit[n - 1] == 0)
        --n;
    if (nLead > 0)
        std::memmove(w.aDigit, w.aDigit + nLead, static_cast<size_t>(n - nLead));
    w.nPow -= nLead;
    w.nDigits = n - nLead;
    return true;
}

// The decimals present in a normalised working value: 123.45 gives 2, 1200 0.
inline int WorkDecimals(const clsWorkNum& w)
{
    const int nLow = 2 * (w.nPow - w.nDigits + 1) + (w.aDigit[w.nDigits - 1] % 10 == 0 ? 1 : 0);
    return nLow < 0 ? -nLow : 0;
}

// --- kernels ---------------------------------------------------------------------
// None of them validates, allocates or throws; each states what it requires.

// Requires: a and b normalised and not zero. Gives: the order of their
// magnitudes, 1, 0 or -1.
int CompareMagnitude(const clsWorkNum& a, const clsWorkNum& b);

// Requires: a and b normalised and not zero; r may not be a or b. Gives:
// r = a + b, or a - b when bSubtract, exact and not normalised.
void SignedSum(const clsWorkNum& a, const clsWorkNum& b, bool bSubtract, clsWorkNum& r);

// Requires: a and b normalised; r may not be a or b. Gives: r = |a| + |b|,
// not normalised (its first digit may be 0), with a's sign.
void AddMagnitudes(const clsWorkNum& a, const clsWorkNum& b, clsWorkNum& r);

// Requires: a and b normalised, |a| >= |b|; r may not be a or b. Gives:
// r = |a| - |b|, not normalised (it may be zero), with a's sign.
void SubtractMagnitudes(const clsWorkNum& a, const clsWorkNum& b, clsWorkNum& r);

// Requires: w normalised, nScale >= 0. Gives: w rounded half away from zero
// to nScale decimals (only the first dropped digit decides), normalised;
// false when the rounded value is zero. 0.005 to 2 decimals gives 0.01.
bool RoundWorkToScale(clsWorkNum& w, int nScale);

// Requires: an exact result in w (not normalised, possibly zero) and a
// number's integer capacity nCap and scale nScale. Gives: how it fits, with
// w normalised and rounded half away from zero to nScale decimals when kFitValue.
inline clsFit FitToPrecision(clsWorkNum& w, int nCap, int nScale)
{
    if (!Normalise(w))
        return kFitZero;
    if (ExponentOf(w) >= nCap)
        return kFitTooLarge;
    if (WorkDecimals(w) > nScale) {
        if (!RoundWorkToScale(w, nScale))
            return kFitZero;
        if (ExponentOf(w) >= nCap)
            return kFitCarryTooLarge;
    }
    return kFitValue;
}

} // namespace tvpacked

#endif // TVDCNDF_WORK_H

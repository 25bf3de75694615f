// Strings read as values: the conversions of a clsStrPlus to the built-in
// types, the number check CheckNumber, and the strict text-to-integer parsers
// StrToLong / StrToULong that they share. See tvncstrb.h for the contracts.
#include "tvncstrb.h"

#include <climits>
#include <cstddef>
#include <locale.h>
#include <stdlib.h>

#include "tverrcode.h"

char clsStrPlus::ToChar() const
{
    if (GetLength() > 1)
        ThrowUtilException(kErrMultipleChars);
    return static_cast<const char*>(*this)[0];
}

short clsStrPlus::ToShort() const
{
    long nValue = StrToLong(*this, nullptr, nullptr);
    if (nValue < -32768 || nValue > 32767)
        ThrowUtilException(kErrShortOverflow);
    return static_cast<short>(nValue);
}

USHORT clsStrPlus::ToUShort() const
{
    ULONG nValue = StrToULong(*this, nullptr, nullptr);
    if (nValue > 65535)
        ThrowUtilException(kErrUShortOverflow);
    return static_cast<USHORT>(nValue);
}

int clsStrPlus::ToInt() const
{
    return static_cast<int>(StrToLong(*this, nullptr, nullptr));
}

UINT clsStrPlus::ToUInt() const
{
    return static_cast<UINT>(StrToULong(*this, nullptr, nullptr));
}

long clsStrPlus::ToLong() const
{
    return StrToLong(*this, nullptr, nullptr);
}

ULONG clsStrPlus::ToULong() const
{
    return StrToULong(*this, nullptr, nullptr);
}

namespace {
// The "C" locale as an object, for reading numbers whatever locale the
// program has set (glibc gives its static "C" object; nothing is allocated).
locale_t CLocale()
{
    static const locale_t locC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    TV_ASSERT(locC != static_cast<locale_t>(0));
    return locC;
}
} // namespace

double clsStrPlus::ToDouble() const
{
    CheckNumber(nullptr, nullptr, 1, nullptr);
    // atof's value in the "C" locale: the nearest double, +-HUGE_VAL beyond
    // the range, 0.0 for a text without digits ('', '-', ' . ').
    return strtod_l(*this, nullptr, CLocale());
}

namespace {
// The code thrown for a status of the text checkers.
int ThrownCodeOf(int nStatus)
{
    switch (nStatus) {
    case kStatDecimalPoint: return kErrDecimalPoint;
    case kStatDigit: return kErrDigit;
    case kStatNegUnsigned: return kErrNegUnsigned;
    case kStatLongOverflow: return kErrLongOverflow;
    case kStatULongOverflow: return kErrULongOverflow;
    case kStatSign: return kErrSign;
    default: return kErrInvalidParam;
    }
}

// Skips blanks (the space only) from position i.
template <class TPos>
TPos SkipBlanks(const char* psz, TPos i)
{
    while (psz[i] == ' ')
        ++i;
    return i;
}

// Reads the decimal integer of StrToLong / StrToULong: the scan shared by both,
// with the magnitude limit nMax and the unsigned variant's refusal of '-'.
ULONG ScanInteger(const char* psz, bool bUnsigned, int* pnErr, int* pnEndPos, bool* pbNegative)
{
    const ULONG nMax = bUnsigned ? 4294967295UL : 2147483647UL;
    const int nOverflow = bUnsigned ? kStatULongOverflow : kStatLongOverflow;
    const char* p = psz ? psz : "";
    // Positions in size_t: blanks and zeros may run past INT_MAX.
    size_t i = SkipBlanks(p, size_t{0});
    int nStatus = 0;
    ULONG nValue = 0;
    *pbNegative = false;
    if (p[i] == '-' && bUnsigned) {
        nStatus = kStatNegUnsigned;
    } else {
        if (p[i] == '-') {
            *pbNegative = true;
            ++i;
        } else if (p[i] == '+') {
            ++i;
        }
        while (p[i] == '0')
            ++i;
        for (;;) {
            char ch = p[i];
            if (ch == 0)
                break;
            if (ch >= '0' && ch <= '9') {
                ULONG nDigit = static_cast<ULONG>(ch - '0');
                if (nValue > nMax / 10 || nValue * 10 > nMax - nDigit) {
                    nStatus = nOverflow;
                    break;
                }
                nValue = nValue * 10 + nDigit;
                ++i;
                continue;
            }
            if (ch == '+' || ch == '-') {
                nStatus = kStatSign;
                break;
            }
            if (ch == '.') {
                ++i;
                while (p[i] == '0')
                    ++i;
                i = SkipBlanks(p, i);
                if (p[i] != 0)
                    nStatus = kStatDecimalPoint;
                break;
            }
            // Anything else ends the digits: only blanks may follow, unless
            // the caller reads the number from the head of a longer text.
            i = SkipBlanks(p, i);
            if (p[i] != 0 && !pnEndPos)
                nStatus = kStatDigit;
            break;
        }
    }
    if (pnEndPos) {
        if (i > static_cast<size_t>(INT_MAX))
            ThrowStrTooLong();
        *pnEndPos = static_cast<int>(i);
    }
    if (pnErr)
        *pnErr = nStatus;
    else if (nStatus != 0)
        ThrowUtilException(ThrownCodeOf(nStatus));
    return nValue;
}
} // namespace

long StrToLong(const char* psz, int* pnErr, int* pnEndPos)
{
    bool bNegative = false;
    long nValue = static_cast<long>(ScanInteger(psz, false, pnErr, pnEndPos, &bNegative));
    return bNegative ? -nValue : nValue;
}

ULONG StrToULong(const char* psz, int* pnErr, int* pnEndPos)
{
    bool bNegative = false;
    return ScanInteger(psz, true, pnErr, pnEndPos, &bNegative);
}

int clsStrPlus::CheckNumber(int* pnDigits, int* pnDecimals, int bThrow, int* pnErrPos) const
{
    const char* p = *this;
    int i = SkipBlanks(p, 0);
    if (p[i] == '+' || p[i] == '-')
        ++i;
    while (p[i] == '0')
        ++i;
    int nDigits = 0;
    int nDecimals = 0;
    int nPending = 0; // decimal digits that count once a non-zero one follows
    bool bPoint = false;
    int nStatus = 0;
    for (;;) {
        char ch = p[i];
        if (ch == 0)
            break;
        if (ch == '+' || ch == '-') {
            nStatus = kStatSign;
            break;
        }
        if (ch == '.') {
            if (bPoint) {
                nStatus = kStatDecimalPoint;
                break;
            }
            bPoint = true;
            ++i;
            continue;
        }
        if (ch >= '0' && ch <= '9') {
            if (!bPoint) {
                ++nDigits;
            } else {
                ++nPending;
                if (ch != '0') {
                    nDigits += nPending;
                    nDecimals += nPending;
                    nPending = 0;
                }
            }
            ++i;
            continue;
        }
        i = SkipBlanks(p, i);
        if (p[i] != 0)
            nStatus = kStatDigit;
        break;
    }
    if (pnDigits)
        *pnDigits = nDigits;
    if (pnDecimals)
        *pnDecimals = nDecimals;
    if (pnErrPos)
        *pnErrPos = i;
    if (nStatus != 0 && bThrow)
        ThrowUtilException(ThrownCodeOf(nStatus));
    return nStatus;
}

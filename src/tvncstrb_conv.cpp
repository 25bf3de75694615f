// clsStrPlus and the built-in types: the texts of integers and doubles, the
// trims and the decimal padding, the conversions of a text to the built-in
// types, and the strict text-to-integer parsers StrToLong / StrToULong with
// the number check CheckNumber. See tvncstrb.h for the contracts.
#include "tvncstrb.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <system_error>

#include "tverrcode.h"

clsStrPlus& clsStrPlus::operator=(long n)
{
    // Empty, but keep a private block for the text that follows.
    if (IsShared())
        Empty();
    else
        SetLength(0);
    return AppendLong(n);
}

clsStrPlus& clsStrPlus::operator=(ULONG n)
{
    if (IsShared())
        Empty();
    else
        SetLength(0);
    return AppendULong(n);
}

clsStrPlus& clsStrPlus::AppendLong(long n)
{
    char szTmp[32];
    std::snprintf(szTmp, sizeof(szTmp), "%ld", n);
    *this += szTmp;
    return *this;
}

clsStrPlus& clsStrPlus::AppendULong(ULONG n)
{
    char szTmp[32];
    std::snprintf(szTmp, sizeof(szTmp), "%lu", n);
    *this += szTmp;
    return *this;
}

clsStrPlus& clsStrPlus::AppendDouble(const double& d, int nDecimals)
{
    int nPrecision = nDecimals < 0 ? 8 : (nDecimals > 100 ? 100 : nDecimals);
    // The text of "%.*f" in the "C" locale, digit for digit (a point, never
    // the locale's decimal comma; "nan", "-inf" as printf writes them). The
    // longest, -DBL_MAX with 100 decimals, takes 411 characters.
    char sBuf[512];
    std::to_chars_result res = std::to_chars(sBuf, sBuf + sizeof(sBuf) - 1, d, std::chars_format::fixed, nPrecision);
    TV_ASSERT(res.ec == std::errc());
    *res.ptr = 0;
    if (nDecimals >= 0) {
        *this += sBuf;
        return *this;
    }
    clsStrPlus strDouble(sBuf, -1);
    strDouble.AdjustDecimals(0);
    *this += strDouble;
    return *this;
}

void clsStrPlus::TrimLeft(char ch)
{
    if (IsEmpty())
        return;
    int nLen = GetLength();
    char* pBuf = GetWriteBuf(nLen);
    int nSkip = 0;
    while (pBuf[nSkip] != 0 && pBuf[nSkip] == ch)
        ++nSkip;
    if (nSkip > 0)
        std::memmove(pBuf, pBuf + nSkip, static_cast<size_t>(nLen - nSkip + 1));
    ReleaseWriteBuf(-1);
}

void clsStrPlus::TrimRight(char ch)
{
    if (IsEmpty())
        return;
    int nLen = GetLength();
    char* pBuf = GetWriteBuf(nLen);
    while (nLen > 0 && pBuf[nLen - 1] == ch)
        --nLen;
    pBuf[nLen] = 0;
    ReleaseWriteBuf(nLen);
}

void clsStrPlus::AdjustDecimals(UINT nDecimals)
{
    // Padding past the longest string fails before the text changes, its
    // trailing blanks included. The padded text ends nDecimals characters
    // after its point, or after the point appended to the text without blanks.
    if (nDecimals > 0) {
        const char* psz = *this;
        int nEnd = GetLength();
        while (nEnd > 0 && psz[nEnd - 1] == ' ')
            --nEnd;
        int nPointAt = Find('.');
        if ((nPointAt >= 0 ? nPointAt : nEnd) + 1LL + nDecimals > MAX_StrLen)
            ThrowStrTooLong();
    }
    TrimRight(' ');
    int nPoint = Find('.');
    UINT nCurDecimals;
    if (nPoint < 0) {
        if (nDecimals == 0)
            return;
        *this += '.';
        nCurDecimals = 0;
    } else {
        nCurDecimals = static_cast<UINT>(GetLength() - nPoint - 1);
    }
    if (nCurDecimals < nDecimals) {
        // The missing zeros, written in place: the same block as appending
        // them would give, without a temporary string of zeros.
        int nLen = GetLength();
        int nPaddedLen = nLen + static_cast<int>(nDecimals - nCurDecimals);
        char* pBuf = GetWriteBuf(nPaddedLen);
        std::memset(pBuf + nLen, '0', static_cast<size_t>(nPaddedLen - nLen));
        ReleaseWriteBuf(nPaddedLen);
        return;
    }
    if (nDecimals == 0)
        ++nCurDecimals; // the point itself may go too
    if (nCurDecimals <= nDecimals)
        return;
    int nLen = GetLength();
    char* pBuf = GetWriteBuf(nLen);
    while (nCurDecimals > nDecimals && nLen > 0 && pBuf[nLen - 1] == '0') {
        --nLen;
        --nCurDecimals;
    }
    if (nLen > 0 && pBuf[nLen - 1] == '.')
        --nLen;
    pBuf[nLen] = 0;
    ReleaseWriteBuf(nLen);
}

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

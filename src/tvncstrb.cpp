// Reference-counted character blocks and the strings over them: clsStrData,
// the shared empty block, clsStrBase and the comparisons of strings, and the
// strings that clsStrPlus builds from the built-in types (the texts of
// integers and doubles, the trims, the decimal padding). See tvncstrb.h for
// the contracts.
#include "tvncstrb.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "tverrcode.h"

// ===========================================================================
// Character blocks
// ===========================================================================

namespace {
// A string length from a size: 0 to MAX_StrLen, else std::length_error.
int CheckedStrLen(size_t nLen)
{
    if (nLen > static_cast<size_t>(MAX_StrLen))
        ThrowStrTooLong();
    return static_cast<int>(nLen);
}

// A new block (count 0) for nDataLen characters; a length beyond MAX_StrLen,
// whose usable size an int cannot hold, throws std::length_error instead.
inline clsStrData* NewBlock(int nDataLen)
{
    if (nDataLen > MAX_StrLen)
        ThrowStrTooLong();
    return new (nDataLen) clsStrData(nDataLen);
}

// A string's block replaced by a new one for nNewLen characters that holds
// nDataLen characters from pData. The new block is filled before it replaces
// the old one, so pData may lie in the old block, and a failed allocation
// leaves the string as it was. (AllocDataCopy and GrowWriteBuf.)
__attribute__((always_inline)) inline void ReplaceBlock(clsRefCtPtr<clsStrData>& spstrData, int nNewLen,
                                                        const char* pData, int nDataLen)
{
    clsStrData* ptrNew = NewBlock(nNewLen);
    if (nDataLen > 0)
        std::memcpy(ptrNew->Chars(), pData, static_cast<size_t>(nDataLen));
    ptrNew->m_nDataLen = nDataLen;
    ptrNew->Chars()[nDataLen] = 0;
    spstrData.Adopt(ptrNew);
}

} // namespace

void clsStrData::operator delete(void* ptr, int nDataLen)
{
    FreeStrMem(ptr, BlockSize(nDataLen));
}

clsStrData::clsStrData(EmptyTag) : m_ptrData(nullptr), m_nDataLen(0), m_nAllocSiz(0) {}

// The shared empty block: its header and 16 zero characters, laid out as an
// allocated block's are.
struct clsStrData::EmptyBlock {
    clsStrData data;
    char achChars[16];
};

clsStrData* clsStrData::Clone() const
{
    clsStrData* ptrNew = NewBlock(m_nDataLen);
    if (m_nDataLen > 0)
        std::memcpy(ptrNew->m_ptrData, m_ptrData, static_cast<size_t>(m_nDataLen));
    return ptrNew;
}

clsStrData* clsStrData::GetEmpty()
{
    static EmptyBlock blockEmpty{clsStrData{EmptyTag{}}, {}};
    clsStrData& strDataEmpty = blockEmpty.data;
    if (strDataEmpty.GetRefCt() == 0) {
        // clang-format off
        TV_ASSERT(blockEmpty.achChars == strDataEmpty.Chars());
        // clang-format on
        strDataEmpty.m_ptrData = blockEmpty.achChars;
        strDataEmpty.m_nDataLen = 0;
        strDataEmpty.m_nAllocSiz = 0;
        strDataEmpty.AddRef();
        strDataEmpty.AddRef();
    }
    return &strDataEmpty;
}

// ===========================================================================
// clsStrBase
// ===========================================================================

int StrLenOrZero(const char* psz)
{
    return psz ? CheckedStrLen(std::strlen(psz)) : 0;
}

const char* FindChar(const char* psz, char ch)
{
    return std::strchr(psz, ch);
}

const char* StdStrPtr(const CString& s)
{
    return s.c_str();
}

int StdStrLen(const CString& s)
{
    return CheckedStrLen(s.size());
}

clsStrBase::clsStrBase(const char* pData, int nLen) : m_spstrData(nullptr)
{
    InitFrom(pData, nLen);
}

clsStrBase::clsStrBase(char ch, int nRepeat) : m_spstrData(nullptr)
{
    if (ch == 0 || nRepeat <= 0) {
        Empty();
        return;
    }
    AllocData(nRepeat);
    std::memset(m_spstrData->m_ptrData, ch, static_cast<size_t>(nRepeat));
}

clsStrBase::clsStrBase(const CString& s) : m_spstrData(nullptr)
{
    InitFrom(StdStrPtr(s), StdStrLen(s));
}

int clsStrBase::Find(char ch) const
{
    const char* psz = m_spstrData->m_ptrData;
    const char* ptrFound = FindChar(psz, ch);
    return ptrFound ? static_cast<int>(ptrFound - psz) : -1;
}

clsStrBase clsStrBase::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    clsStrBase strOut(m_spstrData->m_ptrData, nCount);
    return strOut;
}

void clsStrBase::Empty()
{
    m_spstrData = clsRefCtPtr<clsStrData>::GetEmptyObj();
}

clsStrBase& clsStrBase::operator=(const clsStrBase& other)
{
    if (&other == this)
        return *this;
    if (!IsShared() && other.GetLength() < GetAllocSiz())
        AssignData(other.m_spstrData->m_ptrData, other.GetLength());
    else
        m_spstrData = other.m_spstrData;
    return *this;
}

clsStrBase& clsStrBase::operator=(const char* psz)
{
    AssignData(psz, StrLenOrZero(psz));
    return *this;
}

clsStrBase& clsStrBase::operator=(char ch)
{
    AssignData(&ch, ch ? 1 : 0);
    return *this;
}

clsStrBase& clsStrBase::operator=(const CString& s)
{
    AssignData(StdStrPtr(s), StdStrLen(s));
    return *this;
}

clsStrBase& clsStrBase::operator+=(const clsStrBase& other)
{
    AppendData(other.m_spstrData->m_ptrData, other.GetLength());
    return *this;
}

clsStrBase& clsStrBase::operator+=(const char* psz)
{
    AppendData(psz, StrLenOrZero(psz));
    return *this;
}

clsStrBase& clsStrBase::operator+=(char ch)
{
    AppendData(&ch, ch ? 1 : 0);
    return *this;
}

clsStrBase& clsStrBase::operator+=(const CString& s)
{
    AppendData(StdStrPtr(s), StdStrLen(s));
    return *this;
}

void clsStrBase::SetAt(int nSubscript, char ch)
{
    TV_ASSERT(nSubscript >= 0);
    TV_ASSERT(nSubscript < GetLength());
    if (IsShared())
        MakeUnshared();
    m_spstrData->m_ptrData[nSubscript] = ch;
}

char* clsStrBase::GrowWriteBuf(int nMinLen)
{
    const int nLen = GetLength();
    ReplaceBlock(m_spstrData, nMinLen > nLen ? nMinLen : nLen, m_spstrData->Chars(), nLen);
    return m_spstrData->Chars();
}

void clsStrBase::InitFrom(const char* pData, int nLen)
{
    if (nLen < 0)
        nLen = StrLenOrZero(pData);
    if (nLen == 0)
        Empty();
    else
        AllocDataCopy(nLen, pData, nLen);
}

void clsStrBase::AllocData(int nLen)
{
    m_spstrData = NewBlock(nLen);
}

void clsStrBase::AllocDataCopy(int nNewLen, const char* pData, int nDataLen)
{
    ReplaceBlock(m_spstrData, nNewLen, pData, nDataLen);
}

void clsStrBase::AssignData(const char* pData, int nLen)
{
    if (!IsShared() && nLen < GetAllocSiz()) {
        if (nLen > 0)
            std::memmove(m_spstrData->m_ptrData, pData, static_cast<size_t>(nLen));
        SetLength(nLen);
    } else if (nLen != 0) {
        AllocDataCopy(nLen, pData, nLen);
    } else {
        Empty();
    }
}

void clsStrBase::AppendData(const char* pData, int nLen)
{
    if (nLen == 0)
        return;
    int nOldLen = GetLength();
    // The sum in a wider type: a length past the longest string fails here,
    // before anything is written.
    if (static_cast<long long>(nOldLen) + nLen > MAX_StrLen)
        ThrowStrTooLong();
    int nNewLen = nOldLen + nLen;
    if (IsShared() || nNewLen >= GetAllocSiz()) {
        // One new block sized for the new length, filled from the old block
        // (which may hold pData too) before the old block goes.
        clsStrData* ptrNew = NewBlock(nNewLen);
        if (nOldLen > 0)
            std::memcpy(ptrNew->m_ptrData, m_spstrData->m_ptrData, static_cast<size_t>(nOldLen));
        std::memcpy(ptrNew->m_ptrData + nOldLen, pData, static_cast<size_t>(nLen));
        m_spstrData.Adopt(ptrNew);
        return;
    }
    std::memmove(m_spstrData->m_ptrData + nOldLen, pData, static_cast<size_t>(nLen));
    SetLength(nNewLen);
}

void clsStrBase::MakeUnshared()
{
    if (!IsShared())
        return;
    int nLen = GetLength();
    AllocDataCopy(nLen, m_spstrData->m_ptrData, nLen);
}

int operator==(const clsStrBase& str1, const clsStrBase& str2)
{
    int nLen = str1.GetLength();
    return nLen == str2.GetLength() &&
           std::memcmp(static_cast<const char*>(str1), static_cast<const char*>(str2),
                       static_cast<size_t>(nLen)) == 0;
}

int operator!=(const clsStrBase& str1, const clsStrBase& str2)
{
    return !(str1 == str2);
}

int StrTextEqual(const clsStrBase& str, const char* psz)
{
    // The text's full length: one longer than any string is simply unequal.
    int nLen = str.GetLength();
    return static_cast<size_t>(nLen) == (psz ? std::strlen(psz) : 0) &&
           (nLen == 0 || std::memcmp(static_cast<const char*>(str), psz, static_cast<size_t>(nLen)) == 0);
}

// ===========================================================================
// clsStrPlus: strings from the built-in types
// ===========================================================================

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

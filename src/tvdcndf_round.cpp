// Storing a computed result: what feeds the one road to the stored value
// (StoreResult, inline in tvdcndf_packed.h) from the working form and from
// packed bytes, and its last step, the write of the bytes. Then what changes
// a value's precision or sign in place: rounding (on the working form, and of
// a packed operand in words), length and scale, assignment between numbers,
// negation and the one-digit shifts of a digit run.
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "tvdcndf.h"
#include "tvdcndf_work.h"
#include "tvdcndf_words.h"

using namespace tvpacked;

namespace {

// Checks a requested length and scale (-1 keeps the current one) and gives
// the values that they stand for; 2001 for anything outside the ranges.
void ResolveLenScale(int& nLen, int& nScale, int nCurLen, int nCurScale)
{
    if (nLen != -1 && (nLen < 1 || nLen > MAX_NumDbFldLen))
        ThrowUtilException(kErrInvalidParam);
    if (nLen == -1)
        nLen = nCurLen;
    if (nScale != -1 && (nScale < 0 || nScale > nLen))
        ThrowUtilException(kErrInvalidParam);
    if (nScale == -1)
        nScale = nCurScale;
}
} // namespace

clsNumDbFld::clsNumDbFld(int nLen, int nScale) : m_nDbFldLen(0), m_nDbFldScale(0)
{
    // A length of -1 would keep the length 0, which no number may have.
    if (nLen == -1)
        ThrowUtilException(kErrInvalidParam);
    SetLenScale(nLen, nScale);
}

void clsNumDbFld::Negate()
{
    CheckValid();
    int nLen = m_strData.GetLength();
    if (nLen <= 2)
        return;
    char* pBuf = m_strData.GetWriteBuf(nLen);
    pBuf[0] = pBuf[0] == kSignPositive ? kSignNegative : kSignPositive;
    for (int i = 1; i < nLen; ++i)
        pBuf[i] = static_cast<char>(-SignedByte(pBuf[i]));
    m_strData.ReleaseWriteBuf(nLen);
    CheckValid();
}

void clsNumDbFld::Round(int nScale)
{
    CheckValid();
    if (nScale < 0 || nScale > m_nDbFldScale)
        nScale = m_nDbFldScale;
    RoundTo(nScale, GetCurScale());
}

// Digit i of a working value holds the places 10^(2(nPow - i) + 1) and
// 10^(2(nPow - i)). The first place dropped, 10^-(nScale + 1), is the high
// place of digit nCut = nPow + nScale / 2 + 1 for an even scale (nCut and all
// after it go) and its low place for an odd one (nCut keeps its high digit).
bool tvpacked::RoundWorkToScale(clsWorkNum& w, int nScale)
{
    const int nCut = w.nPow + nScale / 2 + 1;
    if (nCut >= w.nDigits)
        return true; // no digit beyond the scale
    if (nCut < 0) {
        // Every digit lies beyond the first dropped place, which is a 0.
        w.nDigits = 0;
        return false;
    }
    int nFirstDropped;
    int nUnit; // one unit of the last kept place, in the last kept digit
    if (nScale % 2 == 0) {
        nFirstDropped = w.aDigit[nCut] / 10;
        w.nDigits = nCut;
        nUnit = 1;
    } else {
        nFirstDropped = w.aDigit[nCut] % 10;
        w.aDigit[nCut] = static_cast<unsigned char>(w.aDigit[nCut] - nFirstDropped);
        w.nDigits = nCut + 1;
        nUnit = 10;
    }
    if (nFirstDropped >= 5) {
        // Add the unit; a digit that reaches 100 passes a carry on. A carry
        // out of the first digit leaves all kept digits 0: the value is one
        // unit of the next power of 100.
        int i = w.nDigits - 1;
        int t = i >= 0 ? w.aDigit[i] + nUnit : kRadix;
        while (t >= kRadix && i > 0) {
            w.aDigit[i] = static_cast<unsigned char>(t - kRadix);
            --i;
            t = w.aDigit[i] + 1;
        }
        if (t >= kRadix) {
            w.aDigit[0] = 1;
            w.nDigits = 1;
            ++w.nPow;
            return true;
        }
        w.aDigit[i] = static_cast<unsigned char>(t);
    }
    return Normalise(w);
}

void clsNumDbFld::WritePacked(const char* pData, int nLen)
{
    clsStrData* ptrBlock = m_strData.m_spstrData.Get();
    if (!ptrBlock->IsShared() && nLen < ptrBlock->m_nAllocSiz) {
        // In place: the block has room for the value and its NUL.
        char* pBuf = ptrBlock->Chars();
        tvpacked::CopyPackedBytes(pBuf, pData, nLen);
        ptrBlock->m_nDataLen = nLen;
        pBuf[nLen] = 0;
        return;
    }
    if (nLen == 0 && ptrBlock->m_nDataLen == 0)
        return;
    // The shared empty block (a new number's first value) or one too small:
    // a block sized for the value, filled before it replaces the old one, so
    // that a failed allocation changes nothing.
    m_strData.m_spstrData.Adopt(NewPackedBlock(pData, nLen));
}

const char* clsNumDbFld::RoundPackedToScale(const char* pData, int& nLen, char* pBuf) const
{
    if (StoredDecimals(pData, nLen) <= m_nDbFldScale)
        return pData;
    std::uint32_t anWords[kPackedWords + 1];
    int nLowExp;
    int nWords = PackedToWords(pData, nLen, anWords, &nLowExp);
    nWords = RoundWordsAt(anWords, nWords, -m_nDbFldScale - nLowExp);
    if (nWords == 0) {
        nLen = 1;
        return kPackedZero;
    }
    if (WordsExponent(anWords, nWords, nLowExp) >= GetIntLen())
        ThrowUtilException(kErrOverflow);
    nLen = WordsToPacked(anWords, nWords, nLowExp, pData[0] == kSignNegative, pBuf);
    return pBuf;
}

void clsNumDbFld::StoreWorkResult(clsWorkNum& w)
{
    if (w.bNull) {
        StoreResult(kFitValue, "", 0);
        return;
    }
    char achPacked[kMaxPackedBytes];
    int nLen = 0;
    const clsFit fit = FitToPrecision(w, GetIntLen(), m_nDbFldScale);
    if (fit == kFitValue)
        nLen = Pack(w, achPacked);
    StoreResult(fit, achPacked, nLen);
}

void clsNumDbFld::StorePackedResult(const char* pData, int nLen, bool bFitsScale)
{
    if (nLen > 1) {
        if (DecodeExponentByte(pData[0], pData[1]) >= GetIntLen())
            StoreResult(kFitTooLarge, pData, nLen); // raises -2053
        if (!bFitsScale && StoredDecimals(pData, nLen) > m_nDbFldScale) {
            clsWorkNum w;
            Unpack(pData, nLen, w);
            StoreWorkResult(w);
            return;
        }
    }
    StoreResult(kFitValue, pData, nLen);
}

// Rounds half away from zero to nNewScale decimals when nCurScale, the
// decimals present, exceeds it. A carry into an integer digit beyond the
// capacity empties the value before -2053 is raised.
void clsNumDbFld::RoundTo(int nNewScale, int nCurScale)
{
    if (nNewScale < 0 || nNewScale > m_nDbFldScale)
        nNewScale = m_nDbFldScale;
    if (nNewScale >= nCurScale || m_strData.GetLength() <= 1)
        return;
    clsWorkNum w;
    Unpack(m_strData, m_strData.GetLength(), w);
    char achPacked[kMaxPackedBytes];
    int nLen = 0;
    clsFit fit = kFitValue;
    if (!RoundWorkToScale(w, nNewScale))
        fit = kFitZero;
    else if (ExponentOf(w) >= GetIntLen())
        fit = kFitCarryTooLarge;
    else
        nLen = Pack(w, achPacked);
    StoreResult(fit, achPacked, nLen);
}

void clsNumDbFld::SetLenScale(int nLen, int nScale)
{
    ResolveLenScale(nLen, nScale, m_nDbFldLen, m_nDbFldScale);
    if (nLen - nScale < GetIntLen() && GetCurIntLen() > nLen - nScale)
        ThrowUtilException(kErrOverflow);
    int nCurScale = 0;
    if (nScale < m_nDbFldScale)
        nCurScale = GetCurScale();
    m_nDbFldLen = nLen;
    m_nDbFldScale = nScale;
    if (nCurScale > nScale)
        RoundTo(m_nDbFldScale, nCurScale);
}

void clsNumDbFld::SetDefaultLenScale(int nLen, int nScale)
{
    ResolveLenScale(nLen, nScale, m_nDefDbFldLen, m_nDefDbFldScale);
    // A kept default scale must still fit the new length.
    if (nScale > nLen)
        ThrowUtilException(kErrInvalidParam);
    m_nDefDbFldLen = nLen;
    m_nDefDbFldScale = nScale;
}

clsNumDbFld& clsNumDbFld::operator=(const clsNumDbFld& other)
{
    if (&other == this)
        return *this;
    other.CheckValid();
    const char* pOther = other.m_strData;
    const int nOtherLen = other.m_strData.GetLength();
    // Only a number of larger capacity can hold a value that does not fit,
    // and only one of larger scale a value with more decimals.
    if (other.GetIntLen() > GetIntLen() && StoredIntegerDigits(pOther, nOtherLen) > GetIntLen())
        StoreResult(kFitTooLarge, pOther, nOtherLen); // raises -2053
    if (other.m_nDbFldScale > m_nDbFldScale && StoredDecimals(pOther, nOtherLen) > m_nDbFldScale) {
        clsWorkNum w;
        Unpack(pOther, nOtherLen, w);
        StoreWorkResult(w);
        return *this;
    }
    // A value that fits as it is: into this number's own block when it has
    // room, from one string block to another in whole 16-byte moves, the NUL
    // among them (the source's character area, the empty block's included,
    // holds at least 16 bytes); else WritePacked.
    clsStrData* ptrBlock = m_strData.m_spstrData.Get();
    if (!ptrBlock->IsShared() && nOtherLen < ptrBlock->m_nAllocSiz && nOtherLen < 64) {
        CopyBlockBytes(ptrBlock->Chars(), pOther, nOtherLen + 1);
        ptrBlock->m_nDataLen = nOtherLen;
    } else {
        WritePacked(pOther, nOtherLen);
    }
    // The check of other has just passed on these bytes. At the same length
    // and scale the result's check would find what it found, so it is left
    // out where both numbers are plain clsNumDbFld (whose check is that one);
    // a derived class's own check still runs.
    if (m_nDbFldLen != other.m_nDbFldLen || m_nDbFldScale != other.m_nDbFldScale ||
        typeid(*this) != typeid(clsNumDbFld) || typeid(other) != typeid(clsNumDbFld))
        CheckValid();
    return *this;
}

void clsNumDbFld::ShiftLeftDigit(char* pDigits)
{
    int nBytes = static_cast<int>(std::strlen(pDigits));
    bool bNegative = SignedByte(pDigits[0]) < 0;
    for (int i = 0; i < nBytes; ++i) {
        int nLow = PairOf(pDigits[i]) % 10;
        int nNextHigh = i + 1 < nBytes ? PairOf(pDigits[i + 1]) / 10 : 0;
        pDigits[i] = PairByte(10 * nLow + nNextHigh, bNegative);
    }
}

void clsNumDbFld::ShiftRightDigit(char* pDigits)
{
    int nBytes = static_cast<int>(std::strlen(pDigits));
    bool bNegative = SignedByte(pDigits[0]) < 0;
    // From the end, so that each old byte is read before it is overwritten.
    for (int i = nBytes; i >= 0; --i) {
        int nPrevLow = i > 0 ? PairOf(pDigits[i - 1]) % 10 : 0;
        int nHigh = i < nBytes ? PairOf(pDigits[i]) / 10 : 0;
        pDigits[i] = PairByte(10 * nPrevLow + nHigh, bNegative);
    }
    pDigits[nBytes + 1] = 0;
}

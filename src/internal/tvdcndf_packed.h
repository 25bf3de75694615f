// The packed form of a number's value: its description, its constants, the
// helpers that read and write its bytes, how a result fits a number's
// precision, and the one road from a result to the stored value. Internal to
// the library: the number's sources include it, tvdcndf.h does not.
//
// The packed form. m_strData is a NUL-terminated string read as signed bytes,
// in one of three shapes:
//   ""             the null value: what a new number without a value and a
//                  failed parse or rounding leave; counts as zero
//   "o"            zero, which has no sign
//   s E d1 .. dn   a sign byte s, 'p' or 'n' (with 'o' the letters order as
//                  the signs do); the exponent byte E = e + 10 for the decimal
//                  exponent e >= 0 of the first significant digit and e - 10
//                  for e < 0 (E is never -9..9, so no byte is ever 0); then
//                  the digits from the first to the last non-zero one, two to
//                  a byte: dk holds the digits h, l as 10 * h + l + 10
//                  (10..109), an odd run ending in the pad digit 0. d1's first
//                  digit is not 0 (d1 >= 20), dn is never 10 (two zero digits);
//                  integer zeros after the last non-zero digit are not stored,
//                  the exponent gives them. A negative value stores E and
//                  every dk negated (-109..-10).
// Digit byte k (from 0) holds the digits that stand for 10^(e - 2k) and
// 10^(e - 2k - 1). Decoding E: negate it for 'n'; e = E - 10 when that is 10
// or more, else E + 10. A value of length 101 (the largest the validity check
// admits, the division's working length) takes 53 bytes. Examples (bytes as
// signed values):
//   0        'o'                  1.05      'p', 10, 20, 60
//   1        'p', 10, 20          99.99     'p', 11, 109, 109
//   -1       'n', -10, -20        123.45    'p', 12, 22, 44, 60
//   10       'p', 11, 20          -123.45   'n', -12, -22, -44, -60
//   1010     'p', 13, 20, 20      0.5       'p', -11, 60
//   0.00123  'p', -13, 22, 40     -0.00123  'n', 13, -22, -40
// Every value has one packed form, and compared as signed bytes up to the
// first difference, the NUL included, the forms of two values that are not
// null order as the values do (Compare relies on it).
//
// The arithmetic computes in three further forms, each in a header of its own,
// and stores only the packed form:
//   form                           header             operations
//   packed bytes (this one)        tvdcndf_packed.h   validity check, exponent, digit counts,
//                                                     text form, parse, Compare, CompareAbs,
//                                                     assignment, negation, GetIntegerPart:
//                                                     they read or write the bytes in one pass
//   sum frames, eight digit pairs  tvdcndf_sum.h      + and - (and +=, -=, ++, --, the
//   in a 64-bit register                              decimal part) of two values that are
//                                                     neither zero nor null, when the other
//                                                     operand has no more decimals than the
//                                                     scale: a carry runs through eight
//                                                     pairs at once, and the result is
//                                                     packed as it is made
//   working form clsWorkNum,       tvdcndf_work.h     the sums that the frames leave (a zero
//   base-100 digits on the grid                       or null operand, a sum to be rounded),
//   of the powers of 100                              AddAbs, SubtractAbs, and every rounding
//                                                     of a stored value (Round, RoundTo,
//                                                     SetLenScale, the parse's rounding
//                                                     digit, assignment and exact results
//                                                     with more decimals than the scale):
//                                                     values line up by whole digits, and a
//                                                     carry never shifts a decimal digit
//   base-10^8 words                tvdcndf_words.h    * and *= (and Pow), /, /=, %, %=,
//                                                     Divide, and the rounding of an operand
//                                                     to a result's scale: four pairs a word,
//                                                     64-bit column sums and Knuth's
//                                                     division, the rounding and capacity
//                                                     tests on the words
#ifndef TVDCNDF_PACKED_H
#define TVDCNDF_PACKED_H

#include <cstring>

#include "tvdcndf.h"
#include "tverrcode.h"

namespace tvpacked {

// The unsigned 128-bit integer of g++ and clang, for the double-word products
// and quotients of the kernels. __extension__ keeps -Wpedantic quiet about it
// in a build whose flags ask for it.
__extension__ typedef unsigned __int128 UInt128;

// The sign bytes kSignNegative ('n'), kSignZero ('o') and kSignPositive ('p')
// are in tvdcndf.h, whose inline tests read them.

// Offset of the exponent byte and of the digit bytes.
constexpr int kByteOffset = 10;
// Radix of a digit byte: two decimal digits.
constexpr int kRadix = 100;
// The longest packed value (length 101: 51 digit bytes) with its NUL.
constexpr int kMaxPackedBytes = 54;
// Zero, with its NUL.
constexpr char kPackedZero[] = {kSignZero, 0};

// --- packed bytes --------------------------------------------------------------

// Digit bytes read through tables, indexed by the byte as an unsigned char:
// its pair 0..99 in either sign, the pair's high digit, and its low digit
// times 10. A pair d is also read through index d + 10.
struct clsDigitTables {
    unsigned char anPair[256];
    unsigned char anHigh[256];
    unsigned char anLow10[256];
    constexpr clsDigitTables() : anPair(), anHigh(), anLow10()
    {
        for (int i = 0; i < 256; ++i) {
            int nByte = i < 128 ? i : i - 256;
            int nPair = (nByte < 0 ? -nByte : nByte) - kByteOffset;
            if (nPair < 0 || nPair >= kRadix)
                nPair = 0; // no digit byte
            anPair[i] = static_cast<unsigned char>(nPair);
            anHigh[i] = static_cast<unsigned char>(nPair / 10);
            anLow10[i] = static_cast<unsigned char>(nPair % 10 * 10);
        }
    }
};
inline constexpr clsDigitTables kDigitTables{};

inline int SignedByte(char ch)
{
    return static_cast<signed char>(ch);
}

// The two digits of a digit byte as a value 0..99, in either sign: 22 and -22 give 12.
inline int PairOf(char chByte)
{
    int nByte = SignedByte(chByte);
    return (nByte < 0 ? -nByte : nByte) - kByteOffset;
}

// The digit byte of a pair 0..99 in a value of the given sign.
inline char PairByte(int nPair, bool bNegative)
{
    int nByte = nPair + kByteOffset;
    return static_cast<char>(bNegative ? -nByte : nByte);
}

// e from the sign byte and the exponent byte: 'p', 12 and 'n', -12 give 2.
inline int DecodeExponentByte(char chSign, char chExp)
{
    int nByte = SignedByte(chExp);
    if (chSign == kSignNegative)
        nByte = -nByte;
    return nByte >= kByteOffset ? nByte - kByteOffset : nByte + kByteOffset;
}

// The exponent byte for e = nExp in a value of the given sign.
inline char EncodeExponentByte(int nExp, bool bNegative)
{
    int nByte = nExp >= 0 ? nExp + kByteOffset : nExp - kByteOffset;
    return static_cast<char>(bNegative ? -nByte : nByte);
}

// The count of a run of digit bytes once its trailing zero pairs (10 or -10)
// are dropped.
inline int TrimZeroPairs(const char* pDigitBytes, int nBytes)
{
    while (nBytes > 0 && PairOf(pDigitBytes[nBytes - 1]) == 0)
        --nBytes;
    return nBytes;
}

// The decimals present in a packed value of nLen bytes: twice the digit bytes
// less e + 1, the pad digit of an odd run not counted, and 0 at least. Zero
// and the null value have none. 123.45 gives 2, 1200 gives 0.
inline int StoredDecimals(const char* pData, int nLen)
{
    if (nLen <= 1)
        return 0;
    int nDecimals = 2 * (nLen - 2) - DecodeExponentByte(pData[0], pData[1]) - 1;
    if (nDecimals > 0 && PairOf(pData[nLen - 1]) % 10 == 0)
        --nDecimals;
    return nDecimals < 0 ? 0 : nDecimals;
}

// The integer digits present: e + 1 for e >= 0, else 0 (zero and null: 0).
inline int StoredIntegerDigits(const char* pData, int nLen)
{
    if (nLen <= 1)
        return 0;
    int nExp = DecodeExponentByte(pData[0], pData[1]);
    return nExp >= 0 ? nExp + 1 : 0;
}

// Every invariant of a number of length nLen and scale nScale whose packed
// value pData has nBytes bytes, in one pass and without a report: true when
// all hold. CheckValid asserts them one by one when this gives false.
bool IsValidPacked(int nLen, int nScale, const char* pData, int nBytes);

// Requires: two valid packed values, neither zero nor null. Gives: the order
// of their magnitudes, 1, 0 or -1 (-5 against 4 gives 1).
int CompareMagnitude(const char* pA, int nLenA, const char* pB, int nLenB);

// --- copying packed bytes --------------------------------------------------------
// Short copies inlined as a few fixed-size moves (GCC turns each memcpy of a
// constant size into one load and one store): the stored values are at most
// 54 bytes, where a call to the library's memcpy costs more than the copy.

// Copies nBytes (0..64) from pSrc to pDst, reading and writing those bytes
// only: overlapping moves of 16, 8, 4 or 1 bytes. The two may not overlap.
inline void CopyShortBytes(char* pDst, const char* pSrc, int nBytes)
{
    if (nBytes >= 16) {
        std::memcpy(pDst, pSrc, 16);
        if (nBytes > 32) {
            std::memcpy(pDst + 16, pSrc + 16, 16);
            if (nBytes > 48)
                std::memcpy(pDst + 32, pSrc + 32, 16);
        }
        std::memcpy(pDst + nBytes - 16, pSrc + nBytes - 16, 16);
    } else if (nBytes >= 8) {
        std::memcpy(pDst, pSrc, 8);
        std::memcpy(pDst + nBytes - 8, pSrc + nBytes - 8, 8);
    } else if (nBytes >= 4) {
        std::memcpy(pDst, pSrc, 4);
        std::memcpy(pDst + nBytes - 4, pSrc + nBytes - 4, 4);
    } else if (nBytes > 0) {
        pDst[0] = pSrc[0];
        pDst[nBytes / 2] = pSrc[nBytes / 2];
        pDst[nBytes - 1] = pSrc[nBytes - 1];
    }
}

// Copies nBytes (>= 0) from pSrc to pDst: as CopyShortBytes up to 64 bytes
// (a stored value has at most 54), by memcpy beyond. The two may not overlap.
inline void CopyPackedBytes(char* pDst, const char* pSrc, int nBytes)
{
    if (nBytes <= 64)
        CopyShortBytes(pDst, pSrc, nBytes);
    else
        std::memcpy(pDst, pSrc, static_cast<size_t>(nBytes));
}

// Copies nBytes (1..64) from one string block's character area to another's,
// in 16-byte moves: [0, 16), [nBytes - 16, nBytes) and those between. Requires
// max(16, nBytes) bytes in both areas (a block's character area is a whole
// multiple of 16 bytes); bytes beyond nBytes may be copied along.
inline void CopyBlockBytes(char* pDst, const char* pSrc, int nBytes)
{
    std::memcpy(pDst, pSrc, 16);
    if (nBytes > 32) {
        std::memcpy(pDst + 16, pSrc + 16, 16);
        if (nBytes > 48)
            std::memcpy(pDst + 32, pSrc + 32, 16);
    }
    const int nLast = nBytes > 16 ? nBytes - 16 : 0;
    std::memcpy(pDst + nLast, pSrc + nLast, 16);
}

// --- from a result to the stored value ---------------------------------------------

// How an exact result fits a number's precision: the integer capacity (length
// less scale) and the scale. Each form finds it in its own way (FitToPrecision
// on the working form, MultiplyPacked on words, the digit counts of a packed
// value); StoreResult turns it into the stored value or the error.
enum clsFit : int {
    kFitValue,         // the result, rounded to the scale, fits
    kFitZero,          // the result is zero, or rounds to zero
    kFitTooLarge,      // its integer part exceeds the capacity
    kFitCarryTooLarge, // it fits, but the rounding carries beyond the capacity
};

// A new block (count 0) that holds the packed value pData of nLen bytes and
// its NUL, sized for it as any string of that length is.
inline clsStrData* NewPackedBlock(const char* pData, int nLen)
{
    clsStrData* ptrBlock = new (nLen) clsStrData(nLen);
    CopyPackedBytes(ptrBlock->Chars(), pData, nLen);
    return ptrBlock;
}

} // namespace tvpacked

inline clsNumDbFld::clsNumDbFld(const clsNumDbFld& num1, const clsNumDbFld& num2)
{
    const int d = num1.GetIntLen() - num2.GetIntLen();
    const clsNumDbFld& numPrecision = d > 0 || (d == 0 && num1.m_nDbFldScale >= num2.m_nDbFldScale) ? num1 : num2;
    m_nDbFldLen = numPrecision.m_nDbFldLen;
    m_nDbFldScale = numPrecision.m_nDbFldScale;
}

// The one road from a result to the stored value: every operation that stores
// a computed result ends here. Inline, so that a caller whose fit is a
// constant keeps only its own case.
inline void clsNumDbFld::StoreResult(tvpacked::clsFit fit, const char* pData, int nLen)
{
    switch (fit) {
    case tvpacked::kFitValue: break;
    case tvpacked::kFitZero:
        pData = tvpacked::kPackedZero;
        nLen = 1;
        break;
    case tvpacked::kFitTooLarge:
        // Nothing was written: the old value stays.
        ThrowUtilException(kErrOverflow);
    case tvpacked::kFitCarryTooLarge:
        m_strData.Empty();
        ThrowUtilException(kErrOverflow);
    }
    WritePacked(pData, nLen);
    CheckValid();
}

#endif // TVDCNDF_PACKED_H

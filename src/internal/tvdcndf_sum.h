// The sum frames: the engine that adds and subtracts two packed values eight
// digit pairs at a time, in 64-bit registers, without the working form (the
// table in tvdcndf_packed.h says which operation uses which form; the frames
// themselves are described in tvdcndf_sum.cpp). Internal to the library.
#ifndef TVDCNDF_SUM_H
#define TVDCNDF_SUM_H

#include "tvdcndf_packed.h"

namespace tvpacked {

// Digit bytes of a sum's frame: the span of two valid values (at most 203
// decimal places) in pairs, and a carry slot, with room to spare.
constexpr int kSumFrame = 112;
// The buffer in which SumPacked builds its result: the frame's words and the
// bytes after them.
constexpr int kSumBufBytes = kSumFrame + 24;

// Requires: two valid packed values, neither zero nor null; pBuf has room for
// kSumBufBytes bytes. Gives: the packed a + b (a - b when bSubtract), exact,
// with its NUL, at *ppSum inside pBuf, and its length ("o" and 1 for zero).
// Adds the digit pairs eight at a time; neither validates, allocates nor
// throws. The result's exponent and decimals are the caller's to test against
// a precision.
int SumPacked(const char* pA, int nLenA, const char* pB, int nLenB, bool bSubtract, char* pBuf, const char** ppSum);

} // namespace tvpacked

#endif // TVDCNDF_SUM_H

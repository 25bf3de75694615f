// The fuzz target's numbers and their checks: each slot holds a number with
// the length, scale and value that the reference says it has, and Verify
// checks every invariant of the number against them.
#ifndef TV_FUZZ_CHECK_H
#define TV_FUZZ_CHECK_H

#include <memory>
#include <string>

#include "tv_ref_decimal.h"
#include "tvdcndf.h"

namespace tvfuzz {

using tvref::Dec;

struct Slot {
    std::unique_ptr<clsNumDbFld> ptrNum;
    int nLen = 38;
    int nScale = 8;
    Dec dec = tvref::Null();
};

const int kSlots = 4;

// "(length,scale) 'value'" of what the reference says a slot holds.
std::string Describe(const Slot& s);

// The value of a number's text form (which must be a number).
Dec DecOf(const clsNumDbFld& num);

// Every invariant of a number that the reference predicts as s.dec at
// (s.nLen, s.nScale): length and scale, the text forms, null, a text that
// parses back to the same packed form, and digit counts that fit.
void Verify(const Slot& s, const char* pszWhere);

} // namespace tvfuzz

#endif // TV_FUZZ_CHECK_H

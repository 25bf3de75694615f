// One run of the fuzz target over one input: four slots of numbers and the
// operations that the input selects on them (FuzzOp, fuzz_opcodes.h). Each
// operation reads its operands from the input, computes the expected outcome
// with the models (tests/tv_ref_models.h), calls the library and checks the
// code, the result and every number it touched. The operations are in
// fuzz_ops_arith.cpp (arithmetic, rounding, length and scale),
// fuzz_ops_values.cpp (texts, built-in values, conversions, comparisons,
// streams, constructors) and fuzz_ops_text.cpp (the string layer's parsers
// and conversions on raw text).
#ifndef TV_FUZZ_RUN_H
#define TV_FUZZ_RUN_H

#include <memory>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_opcodes.h"

namespace tvfuzz {

class clsFuzzRun {
public:
    explicit clsFuzzRun(clsInput& in) : m_in(in) {}
    // Reads the four numbers, then runs operations until the input ends.
    void Go();

private:
    void Select(FuzzOp op);

    Slot& PickSlot() { return m_aSlots[m_in.Byte() % kSlots]; }
    // Puts a new number in s that the reference says holds d at (nLen, nScale).
    void Replace(Slot& s, const clsNumDbFld& num, int nLen, int nScale, const Dec& d, const char* pszWhere);
    // The same with the number itself (a constructor's, not a copy of it).
    void Adopt(Slot& s, std::unique_ptr<clsNumDbFld> ptrNum, int nLen, int nScale, const Dec& d,
               const char* pszWhere);
    // After an outcome the reference does not settle: the number must still
    // be sound; the reference takes its value over.
    void Resync(Slot& s, const char* pszWhere);

    // fuzz_ops_arith.cpp
    void OpSetLenScale();
    void OpRound();
    void OpAssign();
    void OpCompound();
    void OpBinary();
    void OpDoBinaryOp(const Slot& a, const Slot& b, Slot& r);
    void OpIntOperand();
    void OpDivide();
    void OpPow();
    void OpIncDec();
    void OpUnary();
    void OpParts();

    // fuzz_ops_values.cpp
    void OpParse(Slot& s, const std::string& strText);
    void OpConvert();
    void OpCompareValue();
    void OpCompareNumbers();
    void OpStreams();
    void OpDefaults();
    void OpConstruct();
    void ConstructFromLenScale(Slot& r);
    void OpAssignValue();

    // fuzz_ops_text.cpp
    void CheckRawText(const std::string& strText);

    clsInput& m_in;
    Slot m_aSlots[kSlots];
    // The default length and scale that the library holds (each input starts
    // at (38, 8)).
    int m_nDefLen = 38;
    int m_nDefScale = 8;
};

} // namespace tvfuzz

#endif // TV_FUZZ_RUN_H

// Fuzz target for the number library: arbitrary bytes drive the public
// interface. Four numbers are parsed at lengths and scales taken from the
// input, then a sequence of operations runs on them (the input format and the
// operations' selectors: fuzz_opcodes.h). Every operation must end in a value
// or a clsUtilException whose code the error table lists as thrown; every
// value is compared with the models built on the reference decimal
// (tests/tv_ref_models.h) and must pass the cheap invariants (fuzz_check.h): a
// valid packed form, a text that parses back to the same packed form, digit
// counts that fit the length and scale.
//
// A failed check prints what was expected and aborts, which libFuzzer reports
// as a crash and saves the input. Built with libFuzzer (fuzz_num, CMake option
// TV_FUZZ) or with a plain main that replays files (fuzz_replay,
// replay_main.cpp). This file holds the entry point and the loop over the
// operations.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "fuzz_report.h"
#include "fuzz_run.h"
#include "tv_num_probe.h"

namespace tvfuzz {

void clsFuzzRun::Replace(Slot& s, const clsNumDbFld& num, int nLen, int nScale, const Dec& d, const char* pszWhere)
{
    Adopt(s, std::unique_ptr<clsNumDbFld>(new clsNumDbFld(num)), nLen, nScale, d, pszWhere);
}

void clsFuzzRun::Adopt(Slot& s, std::unique_ptr<clsNumDbFld> ptrNum, int nLen, int nScale, const Dec& d,
                       const char* pszWhere)
{
    s.ptrNum = std::move(ptrNum);
    s.nLen = nLen;
    s.nScale = nScale;
    s.dec = d;
    Verify(s, pszWhere);
}

void clsFuzzRun::Resync(Slot& s, const char* pszWhere)
{
    s.nLen = NumProbe::Len(*s.ptrNum);
    s.nScale = NumProbe::Scale(*s.ptrNum);
    s.dec = DecOf(*s.ptrNum);
    Verify(s, pszWhere);
}

void clsFuzzRun::Select(FuzzOp op)
{
    switch (op) {
    case FuzzOp::Parse: {
        Slot& s = PickSlot();
        OpParse(s, ReadText(m_in));
        break;
    }
    case FuzzOp::SetLenScale: OpSetLenScale(); break;
    case FuzzOp::Round: OpRound(); break;
    case FuzzOp::Assign: OpAssign(); break;
    case FuzzOp::Compound:
    case FuzzOp::Compound2:
    case FuzzOp::Compound3: OpCompound(); break;
    case FuzzOp::Binary:
    case FuzzOp::Binary2: OpBinary(); break;
    case FuzzOp::IntOperand: OpIntOperand(); break;
    case FuzzOp::Divide: OpDivide(); break;
    case FuzzOp::Pow: OpPow(); break;
    case FuzzOp::IncDec: OpIncDec(); break;
    case FuzzOp::Unary: OpUnary(); break;
    case FuzzOp::Parts: OpParts(); break;
    case FuzzOp::Convert: OpConvert(); break;
    case FuzzOp::CompareValue: OpCompareValue(); break;
    case FuzzOp::CompareNumbers: OpCompareNumbers(); break;
    case FuzzOp::Streams: OpStreams(); break;
    case FuzzOp::Defaults: OpDefaults(); break;
    case FuzzOp::Construct: OpConstruct(); break;
    case FuzzOp::AssignValueOrRawText:
        if (m_in.Byte() & 1)
            OpAssignValue();
        else
            CheckRawText(ReadText(m_in));
        break;
    case FuzzOp::Count: break;
    }
}

void clsFuzzRun::Go()
{
    for (Slot& s : m_aSlots) {
        ReadLenScale(m_in, &s.nLen, &s.nScale);
        s.ptrNum.reset(new clsNumDbFld(s.nLen, s.nScale));
        s.dec = tvref::Null();
        Verify(s, "(length, scale) constructor");
        std::string strText = ReadText(m_in);
        OpParse(s, strText);
    }
    for (int nOps = 0; nOps < 48 && !m_in.AtEnd(); ++nOps)
        Select(static_cast<FuzzOp>(m_in.Byte() % static_cast<int>(FuzzOp::Count)));
    for (const Slot& s : m_aSlots)
        Verify(s, "end of input");
}

} // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    tvfuzz::ClearTrace();
    clsNumDbFld::SetDefaultLenScale(38, 8);
    tvfuzz::clsInput in(pData, nSize);
    {
        tvfuzz::clsFuzzRun run(in);
        run.Go();
    }
    clsNumDbFld::SetDefaultLenScale(38, 8);
    return 0;
}

// The fuzz target's arithmetic operations: length, scale and rounding,
// assignment between numbers, the compound and two-operand operators,
// DoBinaryOp, an int operand, Divide, Pow, increments, the unary operators and
// the integer and decimal parts. Each is checked against its model in
// tests/tv_ref_models.h.
#include <memory>
#include <string>

#include "fuzz_report.h"
#include "fuzz_run.h"
#include "tv_num_probe.h"
#include "tv_ref_models.h"

namespace tvfuzz {

namespace {

using tvref::model::Arith;

// ArithName and CompoundName index these tables by the Arith's integer value, so entry i must be
// the symbol of the operator whose value is i; the order Add, Sub, Mul, Div, Mod follows the
// switches below.
const char* const kArithNames[] = {"+", "-", "*", "/", "%"};
const char* const kCompoundNames[] = {"+=", "-=", "*=", "/=", "%="};

const char* ArithName(Arith op)
{
    return kArithNames[static_cast<int>(op)];
}

const char* CompoundName(Arith op)
{
    return kCompoundNames[static_cast<int>(op)];
}

// Runs a op= b inside Run and gives back its code, 0 when nothing was thrown. a and b may be one
// object when both slots are the same. The operator must also return a reference to a itself.
int ApplyCompound(Arith op, clsNumDbFld& a, const clsNumDbFld& b)
{
    return Run([&] {
        clsNumDbFld* pRet = nullptr;
        switch (op) {
        case Arith::Add: pRet = &(a += b); break;
        case Arith::Sub: pRet = &(a -= b); break;
        case Arith::Mul: pRet = &(a *= b); break;
        case Arith::Div: pRet = &(a /= b); break;
        case Arith::Mod: pRet = &(a %= b); break;
        }
        // pRet stays null when op matches no case, so an unknown operator fails this check as
        // well.
        FUZZ_CHECK(pRet == &a, "compound operator returns another object");
    });
}

// The result of x op y, or the code it threw.
int ApplyBinary(Arith op, const clsNumDbFld& x, const clsNumDbFld& y, std::unique_ptr<clsNumDbFld>* pptrRes)
{
    // pptrRes is reset only when the operator returns, so after a throw it keeps whatever it held.
    // Callers read *pptrRes only when the code is 0.
    return Run([&] {
        switch (op) {
        case Arith::Add: pptrRes->reset(new clsNumDbFld(x + y)); break;
        case Arith::Sub: pptrRes->reset(new clsNumDbFld(x - y)); break;
        case Arith::Mul: pptrRes->reset(new clsNumDbFld(x * y)); break;
        case Arith::Div: pptrRes->reset(new clsNumDbFld(x / y)); break;
        case Arith::Mod: pptrRes->reset(new clsNumDbFld(x % y)); break;
        }
    });
}

// The operator of a DoBinaryOp code; false for a code that is none.
bool ArithOfCode(int nCodeOp, Arith* pOp)
{
    // OpDoBinaryOp draws codes from a range wider than these five, and a code that maps to no
    // operator is expected to raise 2001.
    switch (nCodeOp) {
    case OP_Add: *pOp = Arith::Add; return true;
    case OP_Subtract: *pOp = Arith::Sub; return true;
    case OP_Multiply: *pOp = Arith::Mul; return true;
    case OP_Modulo: *pOp = Arith::Mod; return true;
    case OP_Divide: *pOp = Arith::Div; return true;
    default: return false;
    }
}

// After a op= b succeeded without rounding b: the opposite operator gives a
// back.
void CheckUndo(Arith op, const clsNumDbFld& result, const clsNumDbFld& b, const Dec& a)
{
    // The undo works on a copy, so the slot's number and its model value stay as they are. Sub
    // undoes Add, and Add undoes Sub. For example, with a = 1.50 at scale 2 and b = 0.25, the
    // result is 1.75, and 1.75 - 0.25 must compare equal to 1.50.
    clsNumDbFld numBack(result);
    int nBack = ApplyCompound(op == Arith::Add ? Arith::Sub : Arith::Add, numBack, b);
    FUZZ_CHECK(nBack == 0, "undoing " + std::string(CompoundName(op)) + " threw " + Num(nBack));
    FUZZ_CHECK(tvref::Cmp(DecOf(numBack), a) == 0,
               "undoing " + std::string(CompoundName(op)) + " gives " + Quote(tvref::Text(DecOf(numBack))));
}

} // namespace

// The length and scale come from Range(-3, 103), so invalid arguments are exercised as well as
// valid ones. The model's outputs replace the slot's recorded state whatever the call's outcome,
// and Verify then holds the object to that state.
void clsFuzzRun::OpSetLenScale()
{
    Slot& s = PickSlot();
    int nLen = m_in.Range(-3, 103);
    int nScale = m_in.Range(-3, 103);
    Trace("SetLenScale(" + Num(nLen) + "," + Num(nScale) + ") on " + Describe(s));
    // The model starts from the slot's current precision and value, so it can give back the state
    // for a failed call as well as for a successful one.
    int nNewLen = s.nLen, nNewScale = s.nScale;
    Dec d = s.dec;
    int nExpected = tvref::model::SetLenScale(nLen, nScale, &nNewLen, &nNewScale, &d);
    int nCode = Run([&] { s.ptrNum->SetLenScale(nLen, nScale); });
    FUZZ_CHECK(nCode == nExpected, "SetLenScale threw " + Num(nCode) + ", expected " + Num(nExpected));
    s.nLen = nNewLen;
    s.nScale = nNewScale;
    s.dec = d;
    Verify(s, "SetLenScale");
}

// RoundNumber takes the slot's length and scale only as inputs. Just the value is updated, and the
// recorded precision stays as it was.
void clsFuzzRun::OpRound()
{
    Slot& s = PickSlot();
    int nScale = m_in.Range(-3, 103);
    Trace("Round(" + Num(nScale) + ") on " + Describe(s));
    Dec d = s.dec;
    int nExpected = tvref::model::RoundNumber(nScale, s.nLen, s.nScale, &d);
    int nCode = Run([&] { s.ptrNum->Round(nScale); });
    FUZZ_CHECK(nCode == nExpected, "Round threw " + Num(nCode) + ", expected " + Num(nExpected));
    s.dec = d;
    Verify(s, "Round");
}

void clsFuzzRun::OpAssign()
{
    Slot& s = PickSlot();
    const Slot& o = PickSlot();
    Trace("assign " + Describe(o) + " to " + Describe(s));
    Dec d = s.dec;
    // When both picks are the same slot, this is self-assignment: it is expected to succeed and
    // leave d as it was. Otherwise StoreValue fits the source's value into the target's own length
    // and scale, since the target keeps its precision.
    int nExpected = &s == &o ? 0 : tvref::StoreValue(o.dec, s.nLen, s.nScale, &d);
    int nCode = Run([&] {
        // Assignment must return a reference to the target number itself.
        clsNumDbFld* pRet = &(*s.ptrNum = *o.ptrNum);
        FUZZ_CHECK(pRet == s.ptrNum.get(), "assignment returns another object");
    });
    FUZZ_CHECK(nCode == nExpected, "assignment threw " + Num(nCode) + ", expected " + Num(nExpected));
    s.dec = d;
    Verify(s, "assignment");
}

void clsFuzzRun::OpCompound()
{
    Arith op = static_cast<Arith>(m_in.Byte() % tvref::model::kArithCount);
    Slot& s = PickSlot();
    const Slot& o = PickSlot();
    Trace(Describe(s) + " " + CompoundName(op) + " " + Describe(o));
    // a and b are copied before the call because s and o may be one slot. In that case s.dec
    // changes, and CheckUndo still needs the original a.
    Dec a = s.dec, b = o.dec;
    Dec d;
    // The model computes in the target's length and scale, because a compound operator keeps the
    // left operand's precision.
    int nExpected = tvref::model::Compound(op, a, b, s.nLen, s.nScale, &d);
    int nCode = ApplyCompound(op, *s.ptrNum, *o.ptrNum);
    FUZZ_CHECK(nCode == nExpected, std::string(CompoundName(op)) + " threw " + Num(nCode) + ", expected " +
                                       Num(nExpected) + " " + Quote(tvref::Text(d)));
    s.dec = d;
    Verify(s, CompoundName(op));
    // The operand is verified only when it is a different slot; when it is the same slot, it is
    // the target checked just above.
    if (&s != &o)
        Verify(o, "other operand");

    // a + b - b gives a back when nothing rounds (and a - b + b likewise).
    if (nCode == 0 && (op == Arith::Add || op == Arith::Sub) && &s != &o && tvref::Decimals(b) <= s.nScale &&
        !tvref::IsZero(b))
        CheckUndo(op, *s.ptrNum, *o.ptrNum, a);
}

void clsFuzzRun::OpBinary()
{
    // nOp runs from 0 to kArithCount. The extra value, kArithCount itself, selects DoBinaryOp
    // instead of an operator.
    int nOp = m_in.Byte() % (tvref::model::kArithCount + 1);
    const Slot& a = PickSlot();
    const Slot& b = PickSlot();
    // All three slots are read before the branch, so the bytes after the operator mean the same
    // thing on both paths. The result slot may be one of the operands.
    Slot& r = PickSlot();
    if (nOp == tvref::model::kArithCount) {
        OpDoBinaryOp(a, b, r);
        return;
    }
    Arith op = static_cast<Arith>(nOp);
    Trace(Describe(a) + " " + ArithName(op) + " " + Describe(b));
    // The result's length and scale come from both operands' precisions. The model computes in
    // them, and Replace gives them to the result slot.
    const tvref::Precision prec = tvref::ResultPrecision({a.nLen, a.nScale}, {b.nLen, b.nScale});
    const int nLen = prec.nLen, nScale = prec.nScale;
    Dec d;
    int nExpected = tvref::model::Binary(op, a.dec, b.dec, nLen, nScale, &d);
    std::unique_ptr<clsNumDbFld> ptrRes;
    int nCode = ApplyBinary(op, *a.ptrNum, *b.ptrNum, &ptrRes);
    FUZZ_CHECK(nCode == nExpected, std::string(ArithName(op)) + " threw " + Num(nCode) + ", expected " +
                                       Num(nExpected) + " " + Quote(tvref::Text(d)));
    Verify(a, "left operand");
    Verify(b, "right operand");
    // The result slot is replaced only on success; after a throw it keeps its old number and
    // model.
    if (nCode == 0)
        Replace(r, *ptrRes, nLen, nScale, d, ArithName(op));
}

// DoBinaryOp with any code: only the five operators' codes are operations,
// any other raises 2001.
void clsFuzzRun::OpDoBinaryOp(const Slot& a, const Slot& b, Slot& r)
{
    // Range(-117, -106) gives twelve codes; ArithOfCode picks out the operators among them. op
    // stays Add only as a placeholder when the code is none, because the model is not called then.
    int nCodeOp = m_in.Range(-117, -106);
    Trace("DoBinaryOp(" + Describe(a) + ", " + Describe(b) + ", " + Num(nCodeOp) + ")");
    const tvref::Precision prec = tvref::ResultPrecision({a.nLen, a.nScale}, {b.nLen, b.nScale});
    const int nLen = prec.nLen, nScale = prec.nScale;
    Dec d;
    Arith op = Arith::Add;
    int nExpected = 2001;
    if (ArithOfCode(nCodeOp, &op))
        nExpected = tvref::model::Binary(op, a.dec, b.dec, nLen, nScale, &d);
    std::unique_ptr<clsNumDbFld> ptrRes;
    int nCode = Run([&] { ptrRes.reset(new clsNumDbFld(DoBinaryOp(*a.ptrNum, *b.ptrNum, nCodeOp))); });
    FUZZ_CHECK(nCode == nExpected, "DoBinaryOp threw " + Num(nCode) + ", expected " + Num(nExpected));
    if (nCode == 0)
        Replace(r, *ptrRes, nLen, nScale, d, "DoBinaryOp");
}

// x + n, x * n, x / n with an int n, which becomes a number at the defaults
// first.
void clsFuzzRun::OpIntOperand()
{
    int nForm = m_in.Byte() % 3;
    const Slot& a = PickSlot();
    Slot& r = PickSlot();
    // ReadInteger's value is cut to int, because the operators under test take an int.
    int n = static_cast<int>(ReadInteger(m_in));
    static const Arith kOps[] = {Arith::Add, Arith::Mul, Arith::Div};
    Arith op = kOps[nForm];
    Trace(Describe(a) + " " + ArithName(op) + " int " + Num(n) + " (defaults " + Num(m_nDefLen) + "," +
          Num(m_nDefScale) + ")");
    Dec b;
    // The int first becomes a number at the default length and scale. If that conversion fails,
    // its code is what the operator must throw, and no arithmetic is modelled.
    int nExpected = tvref::model::AssignInt(tvref::FromInt(n), m_nDefLen, m_nDefScale, &b);
    // The int side contributes the default precision to the result's length and scale.
    const tvref::Precision prec = tvref::ResultPrecision({a.nLen, a.nScale}, {m_nDefLen, m_nDefScale});
    const int nLen = prec.nLen, nScale = prec.nScale;
    Dec d;
    if (nExpected == 0)
        nExpected = tvref::model::Binary(op, a.dec, b, nLen, nScale, &d);
    std::unique_ptr<clsNumDbFld> ptrRes;
    const clsNumDbFld& x = *a.ptrNum;
    int nCode = Run([&] {
        switch (op) {
        case Arith::Add: ptrRes.reset(new clsNumDbFld(x + n)); break;
        case Arith::Mul: ptrRes.reset(new clsNumDbFld(x * n)); break;
        // The default case handles Div, the only form left among the three in kOps.
        default: ptrRes.reset(new clsNumDbFld(x / n)); break;
        }
    });
    FUZZ_CHECK(nCode == nExpected, std::string(ArithName(op)) + " int threw " + Num(nCode) + ", expected " +
                                       Num(nExpected) + " " + Quote(tvref::Text(d)));
    if (nCode == 0)
        Replace(r, *ptrRes, nLen, nScale, d, "operator with int");
}

// a.Divide(b, pQuot, pRem) with any slots (or none) as the targets.
void clsFuzzRun::OpDivide()
{
    Slot& a = PickSlot();
    const Slot& b = PickSlot();
    uint8_t f = m_in.Byte();
    // The low three bits of f pick the quotient slot and the next three bits pick the remainder
    // slot; a value of kSlots or more gives no target. For example, f = 0x1A gives quotient slot 2
    // and remainder slot 3.
    int nQ = f & 7;        // 4 or more: no quotient
    int nR = (f >> 3) & 7; // 4 or more: no remainder
    Slot* pQ = nQ < kSlots ? &m_aSlots[nQ] : nullptr;
    Slot* pR = nR < kSlots ? &m_aSlots[nR] : nullptr;
    Trace("Divide " + Describe(a) + " by " + Describe(b) + " into " + (pQ ? Num(nQ) : "null") + ", " +
          (pR ? Num(nR) : "null"));
    Dec aDec = a.dec, bDec = b.dec;
    // Each target is seeded with its slot's precision and value, so the model can say what the
    // target holds after the call.
    tvref::model::DivTarget quot, rem;
    if (pQ)
        quot = {pQ->nLen, pQ->nScale, pQ->dec};
    if (pR)
        rem = {pR->nLen, pR->nScale, pR->dec};
    bool bSettled = true;
    // The model gets the dividend's count of integer digits (length minus scale) and whether the
    // quotient and remainder are one slot. bSettled turns false when the model cannot fix the
    // final state.
    int nExpected = tvref::model::Divide(aDec, a.nLen - a.nScale, bDec, pQ ? &quot : nullptr,
                                         pR ? &rem : nullptr, pQ && pQ == pR, &bSettled);
    clsNumDbFld* pNumQ = pQ ? pQ->ptrNum.get() : nullptr;
    clsNumDbFld* pNumR = pR ? pR->ptrNum.get() : nullptr;
    int nCode = Run([&] { a.ptrNum->Divide(*b.ptrNum, pNumQ, pNumR); });
    FUZZ_CHECK(nCode == nExpected, "Divide threw " + Num(nCode) + ", expected " + Num(nExpected) + " quotient " +
                                       Quote(tvref::Text(quot.val)) + " remainder " + Quote(tvref::Text(rem.val)));
    // When the outcome is not settled, or the code is outside the listed set, no slot is checked
    // against the model. Instead, every slot goes through Resync.
    if (!bSettled || (nCode != 0 && nCode != 2001 && nCode != 2002 && nCode != -2046)) {
        for (Slot& s : m_aSlots)
            Resync(s, "Divide failed");
        return;
    }
    if (nCode == 0) {
        if (pR)
            pR->dec = rem.val;
        // The quotient is assigned after the remainder, so a slot that serves as both ends with
        // the quotient's model value.
        pQ->dec = quot.val;
    }
    // Every slot is verified, because any of them may have been a target, the dividend or the
    // divisor.
    for (const Slot& s : m_aSlots)
        Verify(s, "Divide");
    if (nCode == 0 && !tvref::IsZero(aDec)) {
        // The quotient has no decimals; a remainder stored without rounding
        // lies below the divisor and has the dividend's sign.
        FUZZ_CHECK(tvref::Decimals(quot.val) == 0, "Divide quotient has decimals");
        // The range check applies only when the stored remainder equals the exact Rem, that is,
        // when it was stored without rounding. For example, -7 divided by 2 gives a remainder of
        // -1, which is below 2 in magnitude and negative like -7.
        if (pR && tvref::Cmp(rem.val, tvref::Rem(aDec, bDec)) == 0)
            FUZZ_CHECK(tvref::CmpMag(rem.val, bDec) < 0 && (tvref::IsZero(rem.val) || rem.val.bNeg == aDec.bNeg),
                       "Divide remainder out of range");
    }
}

void clsFuzzRun::OpPow()
{
    const Slot& a = PickSlot();
    Slot& r = PickSlot();
    int n = ReadPower(m_in);
    Trace("Pow(" + Num(n) + ") of " + Describe(a));
    std::unique_ptr<clsNumDbFld> ptrRes;
    int nCode = Run([&] { ptrRes.reset(new clsNumDbFld(a.ptrNum->Pow(n))); });
    Verify(a, "Pow base");
    // When PowModelled is false, no outcome is predicted. A successful result only has to be a
    // number that Resync accepts in the result slot.
    if (!tvref::model::PowModelled(a.dec, n)) {
        // Any listed outcome; a result must be a sound number.
        if (nCode == 0) {
            r.ptrNum.reset(new clsNumDbFld(*ptrRes));
            Resync(r, "Pow(INT_MIN)");
        }
        return;
    }
    // The model starts from the base's precision and changes nLen and nScale to the result's
    // precision.
    int nLen = a.nLen, nScale = a.nScale;
    Dec d;
    int nExpected = tvref::model::Pow(a.dec, n, &nLen, &nScale, &d);
    FUZZ_CHECK(nCode == nExpected, "Pow threw " + Num(nCode) + ", expected " + Num(nExpected) + " " +
                                       Quote(tvref::Text(d)));
    if (nCode == 0)
        Replace(r, *ptrRes, nLen, nScale, d, "Pow");
}

void clsFuzzRun::OpIncDec()
{
    // Forms 0 and 1 are prefix and 2 and 3 are postfix; even forms increment. The model gets these
    // as the two flags, together with the defaults.
    int nForm = m_in.Byte() % 4;
    Slot& s = PickSlot();
    static const char* const kNames[] = {"++x", "--x", "x++", "x--"};
    Trace(std::string(kNames[nForm]) + " on " + Describe(s));
    // The old value is kept to check that a postfix form returns the value from before the step.
    Dec old = s.dec;
    Dec d;
    int nExpected =
        tvref::model::IncDec(nForm < 2, nForm % 2 == 0, s.dec, s.nLen, s.nScale, m_nDefLen, m_nDefScale, &d);
    clsNumDbFld& num = *s.ptrNum;
    std::unique_ptr<clsNumDbFld> ptrOld;
    int nCode = Run([&] {
        switch (nForm) {
        case 0: FUZZ_CHECK(&++num == &num, "prefix ++ returns another object"); break;
        case 1: FUZZ_CHECK(&--num == &num, "prefix -- returns another object"); break;
        case 2: ptrOld.reset(new clsNumDbFld(num++)); break;
        default: ptrOld.reset(new clsNumDbFld(num--)); break;
        }
    });
    FUZZ_CHECK(nCode == nExpected, std::string(kNames[nForm]) + " threw " + Num(nCode) + ", expected " +
                                       Num(nExpected));
    s.dec = d;
    Verify(s, kNames[nForm]);
    // ptrOld is set only by a postfix form that did not throw. Its copy must keep the slot's
    // length and scale.
    if (ptrOld) {
        FUZZ_CHECK(std::string(static_cast<const char*>(ptrOld->GetText())) == tvref::Text(old),
                   "postfix result is not the old value");
        FUZZ_CHECK(NumProbe::Len(*ptrOld) == s.nLen && NumProbe::Scale(*ptrOld) == s.nScale, "postfix precision");
    }
}

void clsFuzzRun::OpUnary()
{
    int nForm = m_in.Byte() % 3;
    const Slot& a = PickSlot();
    Slot& r = PickSlot();
    Trace(std::string(nForm == 0 ? "-x" : (nForm == 1 ? "abs" : "+x")) + " of " + Describe(a));
    const clsNumDbFld& x = *a.ptrNum;
    // Unary plus must return the operand itself rather than a copy, so nothing else is checked for
    // it.
    if (nForm == 2) {
        FUZZ_CHECK(&+x == &x, "unary plus is not the number itself");
        return;
    }
    std::unique_ptr<clsNumDbFld> ptrRes;
    // Negation and abs are expected never to throw. The result keeps the operand's length and
    // scale, and its model value is Neg or Abs of the operand's.
    int nCode = Run([&] { ptrRes.reset(new clsNumDbFld(nForm == 0 ? -x : x.abs())); });
    FUZZ_CHECK(nCode == 0, "unary operator threw " + Num(nCode));
    Verify(a, "unary operand");
    Replace(r, *ptrRes, a.nLen, a.nScale, nForm == 0 ? tvref::Neg(a.dec) : tvref::Abs(a.dec), "unary");
}

void clsFuzzRun::OpParts()
{
    bool bInteger = m_in.Byte() & 1;
    const Slot& a = PickSlot();
    Slot& r = PickSlot();
    Trace(std::string(bInteger ? "GetIntegerPart" : "GetDecimalPart") + " of " + Describe(a));
    int nLen = a.nLen, nScale = a.nScale;
    // The integer part's model may change the length and scale. The decimal part keeps the
    // operand's precision.
    Dec d = bInteger ? tvref::model::IntegerPart(a.dec, &nLen, &nScale) : tvref::model::DecimalPart(a.dec);
    std::unique_ptr<clsNumDbFld> ptrRes;
    int nCode = Run([&] {
        ptrRes.reset(new clsNumDbFld(bInteger ? a.ptrNum->GetIntegerPart() : a.ptrNum->GetDecimalPart()));
    });
    FUZZ_CHECK(nCode == 0, "integer or decimal part threw " + Num(nCode));
    Verify(a, "part operand");
    Replace(r, *ptrRes, nLen, nScale, d, bInteger ? "GetIntegerPart" : "GetDecimalPart");
}

} // namespace tvfuzz

// The fuzz target's operations on values from outside a number: parsing,
// construction and assignment from the built-in types and texts, the
// conversions to them, the comparisons (mixed and between numbers), the
// streams and the default length and scale. Each is checked against its
// model in tests/tv_ref_models.h.
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "fuzz_report.h"
#include "fuzz_run.h"
#include "tv_num_probe.h"
#include "tv_ref_models.h"

namespace tvfuzz {

namespace {

// This relies on Short through ULong being the enum values 0 to 5, so the test selects exactly the
// six integer types.
bool IsIntegerType(ValueType type)
{
    return static_cast<int>(type) <= static_cast<int>(ValueType::ULong);
}

// n cut to the integer type, and its exact value.
long long CutToType(ValueType type, long long n)
{
    switch (type) {
    case ValueType::Short: return static_cast<short>(n);
    case ValueType::UShort: return static_cast<USHORT>(n);
    case ValueType::Int: return static_cast<int>(n);
    case ValueType::UInt: return static_cast<UINT>(n);
    default: return n;
    }
}

Dec ExactOfType(ValueType type, long long n)
{
    // For ULong the bits of n are read as unsigned long long, so a negative n gives a large
    // positive exact value.
    return type == ValueType::ULong ? tvref::FromUInt(static_cast<unsigned long long>(n)) : tvref::FromInt(n);
}

// Calls fn with n as a value of the integer type.
template <class F>
void WithIntegerType(ValueType type, long long n, F&& fn)
{
    // fn is a generic lambda, so each case runs the overload of the number's constructor, operator
    // or comparison for that exact type. The default case is ULong.
    switch (type) {
    case ValueType::Short: fn(static_cast<short>(n)); break;
    case ValueType::UShort: fn(static_cast<USHORT>(n)); break;
    case ValueType::Int: fn(static_cast<int>(n)); break;
    case ValueType::UInt: fn(static_cast<UINT>(n)); break;
    case ValueType::Long: fn(static_cast<long>(n)); break;
    default: fn(static_cast<ULONG>(n)); break;
    }
}

// The eight mixed comparisons of a number with one value against the order
// that the reference gives (number against the value's temporary number).
template <class T>
void CheckMixed(const clsNumDbFld& num, T value, int nExpected, int nOrder, const std::string& strWhat)
{
    int anResult[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // All eight forms run in one Run, so a throw ends the rest; nCode is then the first thrown
    // code, and no results are compared.
    int nCode = Run([&] {
        anResult[0] = num == value;
        anResult[1] = value == num;
        anResult[2] = num != value;
        anResult[3] = value != num;
        anResult[4] = num <= value;
        anResult[5] = value <= num;
        anResult[6] = num >= value;
        anResult[7] = value >= num;
    });
    FUZZ_CHECK(nCode == nExpected, "comparison with " + strWhat + " threw " + Num(nCode) + ", expected " +
                                       Num(nExpected));
    if (nCode != 0)
        return;
    // nOrder is Cmp(number, value as a number), which is -1, 0 or 1. For example, with nOrder =
    // -1, the expected results for num <= value and value >= num are 1, and those for value <= num
    // and num >= value are 0.
    int anExpected[8] = {nOrder == 0, nOrder == 0, nOrder != 0, nOrder != 0,
                         nOrder != 1, nOrder != -1, nOrder != -1, nOrder != 1};
    for (int i = 0; i < 8; ++i)
        FUZZ_CHECK(anResult[i] == anExpected[i],
                   "comparison form " + Num(i) + " with " + strWhat + " gave " + Num(anResult[i]) +
                       " for the order " + Num(nOrder));
}

// The conversions to the six integer types against the model.
void CheckIntegerConversions(const clsNumDbFld& num, const Dec& dec)
{
    struct Case {
        const char* pszName;
        bool bUnsigned;
        long long nMin, nMax;
    };
    // The bounds given to the model for each type are listed here; the cases follow the order of
    // the switch on i below.
    static const Case kCases[] = {
        {"short", false, -32768, 32767},          {"USHORT", true, 0, 65535},
        {"int", false, -2147483647, 2147483647},  {"UINT", true, 0, 4294967295LL},
        {"long", false, -2147483647, 2147483647}, {"ULONG", true, 0, 4294967295LL},
    };
    for (int i = 0; i < 6; ++i) {
        const Case& c = kCases[i];
        long long nExpectedValue = 0;
        int nExpected = tvref::model::ToInteger(dec, c.bUnsigned, c.nMin, c.nMax, &nExpectedValue);
        long long nValue = 0;
        int nCode = Run([&] {
            switch (i) {
            case 0: nValue = static_cast<short>(num); break;
            case 1: nValue = static_cast<USHORT>(num); break;
            case 2: nValue = static_cast<int>(num); break;
            case 3: nValue = static_cast<UINT>(num); break;
            case 4: nValue = static_cast<long>(num); break;
            // The ULONG result goes through long long so that all six cases share nValue.
            default: nValue = static_cast<long long>(static_cast<ULONG>(num)); break;
            }
        });
        FUZZ_CHECK(nCode == nExpected && (nCode != 0 || nValue == nExpectedValue),
                   std::string("conversion to ") + c.pszName + " gave " + Num(nValue) + " code " + Num(nCode) +
                       ", expected " + Num(nExpectedValue) + " code " + Num(nExpected));
    }
}

// What a constructor made, and what the model says it should have.
struct Construction {
    // ptrNew holds a number only when the constructor returned. nExpected stays 0 for the copy
    // constructor, which must not throw.
    std::unique_ptr<clsNumDbFld> ptrNew;
    int nCode = 0;
    int nExpected = 0;
    Dec d;
};

} // namespace

void clsFuzzRun::OpParse(Slot& s, const std::string& strText)
{
    // Four forms are tested: ParseStr from a char pointer, ParseStr from a CString, assignment
    // from a char pointer and assignment from a CString. Each must return the number itself.
    int nForm = m_in.Byte() % 4;
    Trace("parse " + Quote(strText) + " at (" + Num(s.nLen) + "," + Num(s.nScale) + ") form " + Num(nForm));
    clsNumDbFld& num = *s.ptrNum;
    int nCode = Run([&] {
        clsNumDbFld* pRet = nullptr;
        switch (nForm) {
        case 0: pRet = &num.ParseStr(strText.c_str()); break;
        case 1: pRet = &num.ParseStr(CString(strText.c_str())); break;
        case 2: pRet = &(num = strText.c_str()); break;
        default: pRet = &(num = CString(strText.c_str())); break;
        }
        FUZZ_CHECK(pRet == &num, "parse returns another object");
    });
    std::string strC(strText.c_str()); // the text up to its first NUL
    Dec d;
    int nExpected = tvref::ParseValue(strC, s.nLen, s.nScale, &d);
    FUZZ_CHECK(nCode == nExpected, "parse " + Quote(strC) + " threw " + Num(nCode) + ", expected " +
                                       Num(nExpected) + " " + Quote(tvref::Text(d)));
    // s.dec takes the model's d in both outcomes; only the Verify label tells success from
    // failure.
    s.dec = d;
    Verify(s, nCode == 0 ? "parse" : "failed parse");
}

void clsFuzzRun::OpConvert()
{
    const Slot& s = PickSlot();
    Trace("conversions of " + Describe(s));
    const clsNumDbFld& num = *s.ptrNum;
    CheckIntegerConversions(num, s.dec);
    double dValue = 0;
    int nCode = Run([&] { dValue = static_cast<double>(num); });
    std::string strText = tvref::Text(s.dec);
    // The expected double is strtod of the model's text. An empty model text is expected to give
    // 0.0, and NaN on both sides counts as equal.
    double dExpected = strText.empty() ? 0.0 : std::strtod(strText.c_str(), nullptr);
    FUZZ_CHECK(nCode == 0 && (dValue == dExpected || (std::isnan(dValue) && std::isnan(dExpected))),
               "conversion to double gave code " + Num(nCode));
    CString str;
    nCode = Run([&] {
        CString strConverted = num;
        str = strConverted;
    });
    // The CString conversion must match the model's text exactly.
    FUZZ_CHECK(nCode == 0 && str == strText, "conversion to CString gave " + Quote(str));
    Verify(s, "conversions");
}

void clsFuzzRun::OpCompareValue()
{
    // Modulo 9 covers the integer types, Double, Text and CString, leaving out LenScale and Copy.
    ValueType type = static_cast<ValueType>(m_in.Byte() % 9);
    const Slot& s = PickSlot();
    const clsNumDbFld& num = *s.ptrNum;
    Dec v;
    if (IsIntegerType(type)) {
        long long n = CutToType(type, ReadInteger(m_in));
        Dec exact = ExactOfType(type, n);
        std::string strWhat = "integer type " + Num(static_cast<int>(type)) + " value " + tvref::Text(exact);
        // The value is compared as a number made at the default length and scale. Any code from
        // that conversion is what the comparison must throw.
        int nExpected = tvref::model::AssignInt(exact, m_nDefLen, m_nDefScale, &v);
        Trace("compare " + Describe(s) + " with " + strWhat);
        int nOrder = tvref::Cmp(s.dec, v);
        WithIntegerType(type, n, [&](auto value) { CheckMixed(num, value, nExpected, nOrder, strWhat); });
    } else if (type == ValueType::Double) {
        double dValue = ReadDouble(m_in);
        std::string strWhat = "double " + tvref::model::DoubleText(dValue, 20);
        Trace("compare " + Describe(s) + " with " + strWhat);
        int nExpected = tvref::model::AssignDouble(dValue, m_nDefLen, m_nDefScale, &v);
        CheckMixed(num, dValue, nExpected, tvref::Cmp(s.dec, v), strWhat);
    } else {
        std::string strC(ReadText(m_in).c_str());
        std::string strWhat = "text " + Quote(strC);
        Trace("compare " + Describe(s) + " with " + strWhat);
        int nExpected = tvref::ParseValue(strC, m_nDefLen, m_nDefScale, &v);
        int nOrder = tvref::Cmp(s.dec, v);
        if (type == ValueType::Text)
            CheckMixed(num, strC.c_str(), nExpected, nOrder, strWhat);
        else
            CheckMixed<const CString&>(num, CString(strC), nExpected, nOrder, strWhat);
    }
    Verify(s, "mixed comparison");
}

void clsFuzzRun::OpCompareNumbers()
{
    const Slot& a = PickSlot();
    const Slot& b = PickSlot();
    Trace("Compare " + Describe(a) + " with " + Describe(b));
    // The results start at 2, outside -1 to 1, so a result that was never set fails the checks.
    int nCmp = 2, nRev = 2, nAbs = 2;
    int nCode = Run([&] {
        nCmp = a.ptrNum->Compare(*b.ptrNum);
        nRev = b.ptrNum->Compare(*a.ptrNum);
        nAbs = a.ptrNum->CompareAbs(*b.ptrNum);
    });
    FUZZ_CHECK(nCode == 0, "comparison threw " + Num(nCode));
    // Compare must agree with the model and reverse its sign when the operands swap.
    FUZZ_CHECK(nCmp == tvref::Cmp(a.dec, b.dec) && nRev == -nCmp, "Compare gave " + Num(nCmp) + ", " + Num(nRev));
    FUZZ_CHECK(nAbs >= -1 && nAbs <= 1, "CompareAbs gave " + Num(nAbs));
    // CompareAbs is held to the magnitudes only when neither value is zero; otherwise only its
    // range is checked.
    if (!tvref::IsZero(a.dec) && !tvref::IsZero(b.dec))
        FUZZ_CHECK(nAbs == tvref::CmpMag(a.dec, b.dec), "CompareAbs gave " + Num(nAbs));
    Verify(a, "Compare");
    Verify(b, "Compare");
}

void clsFuzzRun::OpStreams()
{
    Slot& s = PickSlot();
    if (m_in.Byte() & 1) {
        int nWidth = m_in.Byte() % 40;
        Trace("stream out " + Describe(s) + " width " + Num(nWidth));
        std::ostringstream os;
        // Output is right-aligned with '*' fill. For example, width 6 and the text 12.5 give
        // **12.5|. The trailing '|' shows that nothing follows the number.
        os << std::setw(nWidth) << std::setfill('*') << *s.ptrNum << '|';
        std::string strText = tvref::Text(s.dec);
        std::string strPad(nWidth > static_cast<int>(strText.size()) ? nWidth - strText.size() : 0, '*');
        FUZZ_CHECK(os.str() == strPad + strText + "|", "stream output " + Quote(os.str()));
        Verify(s, "stream output");
        return;
    }
    std::string strText = ReadText(m_in);
    Trace("stream in " + Quote(strText) + " to " + Describe(s));
    std::istringstream is(strText);
    int nCode = Run([&] { is >> *s.ptrNum; });
    // The number reads one word.
    std::istringstream isWord(strText);
    std::string strWord;
    isWord >> strWord;
    std::string strC(strWord.c_str());
    Dec d;
    int nExpected = tvref::ParseValue(strC, s.nLen, s.nScale, &d);
    FUZZ_CHECK(nCode == nExpected, "stream input threw " + Num(nCode) + ", expected " + Num(nExpected));
    s.dec = d;
    Verify(s, nCode == 0 ? "stream input" : "failed stream input");
}

void clsFuzzRun::OpDefaults()
{
    int nLen = m_in.Range(-3, 103);
    int nScale = m_in.Range(-3, 103);
    Trace("SetDefaultLenScale(" + Num(nLen) + "," + Num(nScale) + ")");
    int nNewLen = m_nDefLen, nNewScale = m_nDefScale;
    int nExpected = tvref::model::SetDefaults(nLen, nScale, &nNewLen, &nNewScale);
    int nCode = Run([&] { clsNumDbFld::SetDefaultLenScale(nLen, nScale); });
    FUZZ_CHECK(nCode == nExpected, "SetDefaultLenScale threw " + Num(nCode) + ", expected " + Num(nExpected));
    // The defaults are global. They are tracked here because later operations model with them,
    // including the int operand, increments, mixed comparisons and constructors.
    m_nDefLen = nNewLen;
    m_nDefScale = nNewScale;
    FUZZ_CHECK(clsNumDbFld::GetDefaultLen() == m_nDefLen && clsNumDbFld::GetDefaultScale() == m_nDefScale,
               "defaults");
    // A default-constructed number must take the new defaults.
    clsNumDbFld numDefault;
    FUZZ_CHECK(NumProbe::Len(numDefault) == m_nDefLen && NumProbe::Scale(numDefault) == m_nDefScale,
               "default constructor precision");
}

// A constructor from a value, or the (length, scale) or copy constructor.
void clsFuzzRun::OpConstruct()
{
    ValueType type = static_cast<ValueType>(m_in.Byte() % 11);
    Slot& r = PickSlot();
    if (type == ValueType::LenScale) {
        ConstructFromLenScale(r);
        return;
    }
    Construction c;
    // Value constructors are expected at the defaults; the copy constructor takes the source's
    // precision instead.
    int nLen = m_nDefLen, nScale = m_nDefScale;
    if (IsIntegerType(type)) {
        long long n = CutToType(type, ReadInteger(m_in));
        Dec exact = ExactOfType(type, n);
        Trace("construct from integer type " + Num(static_cast<int>(type)) + " " + tvref::Text(exact));
        c.d = tvref::Null();
        c.nExpected = tvref::model::AssignInt(exact, nLen, nScale, &c.d);
        c.nCode = Run([&] { WithIntegerType(type, n, [&](auto value) { c.ptrNew.reset(new clsNumDbFld(value)); }); });
    } else if (type == ValueType::Double) {
        double dValue = ReadDouble(m_in);
        Trace("construct from double " + tvref::model::DoubleText(dValue, 20));
        c.nExpected = tvref::model::AssignDouble(dValue, nLen, nScale, &c.d);
        c.nCode = Run([&] { c.ptrNew.reset(new clsNumDbFld(dValue)); });
    } else if (type == ValueType::Text || type == ValueType::CString) {
        std::string strC(ReadText(m_in).c_str());
        Trace("construct from text " + Quote(strC));
        c.nExpected = tvref::ParseValue(strC, nLen, nScale, &c.d);
        c.nCode = Run([&] {
            if (type == ValueType::Text)
                c.ptrNew.reset(new clsNumDbFld(strC.c_str()));
            else
                c.ptrNew.reset(new clsNumDbFld(CString(strC)));
        });
    } else {
        const Slot& o = PickSlot();
        Trace("copy construct " + Describe(o));
        nLen = o.nLen;
        nScale = o.nScale;
        c.d = o.dec;
        c.nCode = Run([&] { c.ptrNew.reset(new clsNumDbFld(*o.ptrNum)); });
    }
    FUZZ_CHECK(c.nCode == c.nExpected, "constructor threw " + Num(c.nCode) + ", expected " + Num(c.nExpected) + " " +
                                           Quote(tvref::Text(c.d)));
    // The new number goes into the slot only on success; after a throw the slot keeps its old
    // number.
    if (c.nCode == 0)
        Adopt(r, std::move(c.ptrNew), nLen, nScale, c.d, "constructor");
}

// The (length, scale) constructor with any arguments.
void clsFuzzRun::ConstructFromLenScale(Slot& r)
{
    int nL = m_in.Range(-3, 103);
    int nS = m_in.Range(-3, 103);
    Trace("construct (" + Num(nL) + "," + Num(nS) + ")");
    std::unique_ptr<clsNumDbFld> ptrNew;
    int nCode = Run([&] { ptrNew.reset(new clsNumDbFld(nL, nS)); });
    // With a length of -1 the precision is not modelled. On success the slot goes through Resync
    // and must hold a null value.
    if (nL == -1) {
        // The length to keep is none yet: 2001 or some valid length.
        FUZZ_CHECK(nCode == 0 || nCode == 2001, "(-1, scale) constructor threw " + Num(nCode));
        if (nCode == 0) {
            r.ptrNum = std::move(ptrNew);
            Resync(r, "(-1, scale) constructor");
            FUZZ_CHECK(r.dec.bNull, "(length, scale) constructor gives a value");
        }
        return;
    }
    int nLen = 0, nScale = 0;
    // For other arguments, the model gives the expected code and the precision, and a new number
    // holds the null value.
    int nExpected = tvref::model::ConstructLenScale(nL, nS, &nLen, &nScale);
    FUZZ_CHECK(nCode == nExpected, "constructor threw " + Num(nCode) + ", expected " + Num(nExpected) + " " +
                                       Quote(tvref::Text(tvref::Null())));
    if (nCode == 0)
        Adopt(r, std::move(ptrNew), nLen, nScale, tvref::Null(), "constructor");
}

void clsFuzzRun::OpAssignValue()
{
    // Modulo 7 covers the six integer types and Double. d starts from the slot's value, so the
    // model can give the state for either outcome.
    ValueType type = static_cast<ValueType>(m_in.Byte() % 7);
    Slot& s = PickSlot();
    clsNumDbFld& num = *s.ptrNum;
    Dec d = s.dec;
    int nExpected = 0;
    int nCode = 0;
    if (IsIntegerType(type)) {
        long long n = CutToType(type, ReadInteger(m_in));
        Dec exact = ExactOfType(type, n);
        Trace("assign integer type " + Num(static_cast<int>(type)) + " " + tvref::Text(exact) + " to " +
              Describe(s));
        nExpected = tvref::model::AssignInt(exact, s.nLen, s.nScale, &d);
        nCode = Run([&] {
            clsNumDbFld* pRet = nullptr;
            // The assignment must return a reference to the number itself.
            WithIntegerType(type, n, [&](auto value) { pRet = &(num = value); });
            FUZZ_CHECK(pRet == &num, "assignment returns another object");
        });
    } else {
        double dValue = ReadDouble(m_in);
        Trace("assign double " + tvref::model::DoubleText(dValue, 20) + " to " + Describe(s));
        nExpected = tvref::model::AssignDouble(dValue, s.nLen, s.nScale, &d);
        nCode = Run([&] { num = dValue; });
    }
    FUZZ_CHECK(nCode == nExpected, "assignment of a value threw " + Num(nCode) + ", expected " + Num(nExpected) +
                                       " " + Quote(tvref::Text(d)));
    s.dec = d;
    Verify(s, "assignment of a value");
}

} // namespace tvfuzz

// The fuzz target's checks of a number against the reference (fuzz_check.h).
#include "fuzz_check.h"

#include "fuzz_report.h"
#include "tv_num_probe.h"

namespace tvfuzz {

namespace {

// The text forms agree with the reference, and the packed form is null
// exactly when the value is.
void VerifyTexts(const clsNumDbFld& num, const Slot& s, const std::string& strWhere)
{
    std::string strRaw = num.GetRawData(); // validates the packed form
    std::string strText(static_cast<const char*>(num.GetText()));
    FUZZ_CHECK(strText == tvref::Text(s.dec), strWhere + ", got " + Quote(strText));
    FUZZ_CHECK(std::string(static_cast<const char*>(num)) == strText, strWhere);
    CString strConverted = num;
    FUZZ_CHECK(strConverted == strText, strWhere);
    FUZZ_CHECK(std::string(static_cast<const char*>(clsStrPlus(num))) == strText, strWhere);
    FUZZ_CHECK(strRaw.empty() == s.dec.bNull, strWhere + ", null differs from the packed form");

    // The text parses back to the same packed form at the same length and scale.
    clsNumDbFld numBack(s.nLen, s.nScale);
    int nCode = Run([&] { numBack = strText.c_str(); });
    FUZZ_CHECK(nCode == 0, strWhere + ", reparse threw " + Num(nCode));
    FUZZ_CHECK(std::string(numBack.GetRawData()) == strRaw, strWhere + ", reparse gives another packed form");
}

// The digit counts agree with the reference and fit the length and scale;
// zero, sign and exponent agree.
void VerifyDigits(const clsNumDbFld& num, const Slot& s, const std::string& strWhere)
{
    int nCurNumLen = -1, nCurScale = -1;
    num.GetCurNumLenScale(&nCurNumLen, &nCurScale);
    FUZZ_CHECK(nCurScale == tvref::Decimals(s.dec) && nCurNumLen - nCurScale == tvref::IntDigits(s.dec),
               strWhere + ", digit counts " + Num(nCurNumLen) + "," + Num(nCurScale));
    FUZZ_CHECK(num.GetCurScale() == nCurScale && num.GetCurNumLen() == nCurNumLen &&
                   num.GetCurIntLen() == nCurNumLen - nCurScale,
               strWhere);
    FUZZ_CHECK(nCurScale <= s.nScale && nCurNumLen - nCurScale <= s.nLen - s.nScale, strWhere + ", does not fit");
    FUZZ_CHECK(num.GetIntLen() == s.nLen - s.nScale, strWhere);
    FUZZ_CHECK((num.IsZero() != 0) == tvref::IsZero(s.dec), strWhere);
    FUZZ_CHECK((num.IsNotNegative() != 0) == !s.dec.bNeg, strWhere);
    if (!tvref::IsZero(s.dec))
        FUZZ_CHECK(num.GetExponent() == tvref::Exponent(s.dec), strWhere);
}

} // namespace

std::string Describe(const Slot& s)
{
    return "(" + Num(s.nLen) + "," + Num(s.nScale) + ") " + Quote(tvref::Text(s.dec));
}

Dec DecOf(const clsNumDbFld& num)
{
    Dec d;
    std::string strText(static_cast<const char*>(num.GetText()));
    FUZZ_CHECK(tvref::ParseClean(strText, &d), "text form " + Quote(strText) + " is no number");
    return d;
}

void Verify(const Slot& s, const char* pszWhere)
{
    const clsNumDbFld& num = *s.ptrNum;
    std::string strWhere = std::string(pszWhere) + ": expected " + Describe(s);
    int nLen = NumProbe::Len(num), nScale = NumProbe::Scale(num);
    FUZZ_CHECK(nLen == s.nLen && nScale == s.nScale, strWhere + ", got length " + Num(nLen) + " scale " + Num(nScale));
    FUZZ_CHECK(nLen >= 1 && nLen <= MAX_NumDbFldLen && nScale >= 0 && nScale <= nLen, strWhere);
    VerifyTexts(num, s, strWhere);
    VerifyDigits(num, s, strWhere);
}

} // namespace tvfuzz

// The fuzz target's checks of the string layer on a raw text: the
// text-to-integer parsers StrToLong and StrToULong, CheckNumber, and the
// string's conversions to the built-in types, against each other and, where
// the text is a plain number, against the models in tests/tv_ref_models.h.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_report.h"
#include "fuzz_run.h"
#include "tv_ref_models.h"

namespace tvfuzz {

namespace {

using tvref::ThrownCode;

// A status that StrToLong or StrToULong may give.
bool IsParserStatus(int nErr)
{
    return nErr == 0 || nErr == -4024 || nErr == -4025 || nErr == -4026 || nErr == -4029 || nErr == -4030 ||
           nErr == -4031;
}

// StrToLong or StrToULong (bUnsigned) of psz, with an end position (bEnd) or
// without: a status of its kind, an end inside the text, the model's value
// for a plain integer; without the status pointer the same status is thrown
// as its code, with the same end position and value.
void CheckStrToInteger(const char* psz, int nLen, const tvref::model::PlainInteger& plain, bool bUnsigned, bool bEnd)
{
    int nErr = 1, nEnd = -1;
    long long nValue = 0;
    int nCode = Run([&] {
        nValue = bUnsigned ? static_cast<long long>(StrToULong(psz, &nErr, bEnd ? &nEnd : nullptr))
                           : StrToLong(psz, &nErr, bEnd ? &nEnd : nullptr);
    });
    FUZZ_CHECK(nCode == 0, "StrToLong with a status pointer threw " + Num(nCode));
    FUZZ_CHECK(IsParserStatus(nErr), "StrToLong status " + Num(nErr));
    FUZZ_CHECK(bUnsigned || (nErr != -4026 && nErr != -4030), "signed status " + Num(nErr));
    FUZZ_CHECK(!bUnsigned || nErr != -4029, "unsigned status " + Num(nErr));
    FUZZ_CHECK(!bEnd || nErr != -4025, "status -4025 with an end position");
    if (bEnd)
        FUZZ_CHECK(nEnd >= 0 && nEnd <= nLen, "end position " + Num(nEnd));
    if (plain.bPlain) {
        long long nExpectedValue = 0;
        int nExpected = tvref::model::StrToIntegerStatus(plain, bUnsigned, &nExpectedValue);
        FUZZ_CHECK(nErr == nExpected && (nErr != 0 || nValue == nExpectedValue),
                   "StrToLong of a plain integer gave " + Num(nValue) + " status " + Num(nErr));
        if (bEnd && nErr == 0)
            FUZZ_CHECK(nEnd == nLen, "end position " + Num(nEnd) + " of a plain integer");
    }
    int nEnd2 = -1;
    long long nValue2 = 0;
    int nThrown = Run([&] {
        nValue2 = bUnsigned ? static_cast<long long>(StrToULong(psz, nullptr, bEnd ? &nEnd2 : nullptr))
                            : StrToLong(psz, nullptr, bEnd ? &nEnd2 : nullptr);
    });
    FUZZ_CHECK(nThrown == ThrownCode(nErr), "StrToLong threw " + Num(nThrown) + " for status " + Num(nErr));
    FUZZ_CHECK(nEnd2 == nEnd, "end position differs when throwing");
    if (nErr == 0)
        FUZZ_CHECK(nValue2 == nValue, "value differs without a status pointer");
}

// CheckNumber: a status of its kind and counts inside the text; for a text
// that is a number, status 0 and the model's counts; with bThrow the status
// thrown as its code, with the same counts. Gives the status.
int CheckCheckNumber(clsStrPlus& str, const std::string& strC)
{
    int nLen = static_cast<int>(strC.size());
    int nDigits = -1, nDecimals = -1, nErrPos = -1;
    int nStatus = 1;
    int nCode = Run([&] { nStatus = str.CheckNumber(&nDigits, &nDecimals, 0, &nErrPos); });
    FUZZ_CHECK(nCode == 0, "CheckNumber without bThrow threw " + Num(nCode));
    FUZZ_CHECK(nStatus == 0 || nStatus == -4031 || nStatus == -4024 || nStatus == -4025,
               "CheckNumber status " + Num(nStatus));
    FUZZ_CHECK(nErrPos >= 0 && nErrPos <= nLen && nDigits >= nDecimals && nDecimals >= 0, "CheckNumber counts");
    Dec exact;
    if (tvref::ParseClean(strC, &exact)) {
        int nExpectedDigits = 0, nExpectedDecimals = 0;
        tvref::model::CountDigits(strC, &nExpectedDigits, &nExpectedDecimals);
        FUZZ_CHECK(nStatus == 0 && nErrPos == nLen && nDigits == nExpectedDigits && nDecimals == nExpectedDecimals,
                   "CheckNumber of a number: status " + Num(nStatus) + " digits " + Num(nDigits) + " decimals " +
                       Num(nDecimals) + " position " + Num(nErrPos));
    }
    int nDigits2 = -1, nDecimals2 = -1, nErrPos2 = -1;
    int nThrown = Run([&] { str.CheckNumber(&nDigits2, &nDecimals2, 1, &nErrPos2); });
    FUZZ_CHECK(nThrown == ThrownCode(nStatus) && nDigits2 == nDigits && nDecimals2 == nDecimals &&
                   nErrPos2 == nErrPos,
               "CheckNumber with bThrow threw " + Num(nThrown) + " for status " + Num(nStatus));
    nCode = Run([&] { str.CheckNumber(nullptr, nullptr, 0, nullptr); });
    FUZZ_CHECK(nCode == 0, "CheckNumber with null pointers threw " + Num(nCode));
    return nStatus;
}

// The string's conversions agree with the parsers (the integer types) and
// with CheckNumber and atof (double).
void CheckStringConversions(clsStrPlus& str, const char* psz, int nLen, int nCheckStatus)
{
    char ch = 1;
    int nCode = Run([&] { ch = str.ToChar(); });
    FUZZ_CHECK(nLen > 1 ? nCode == -2043 : (nCode == 0 && ch == psz[0]), "ToChar gave code " + Num(nCode));
    int nErrL = 0, nErrU = 0;
    long nL = StrToLong(psz, &nErrL, nullptr);
    ULONG nU = StrToULong(psz, &nErrU, nullptr);
    long long nGot = 0;
    nCode = Run([&] { nGot = str.ToShort(); });
    FUZZ_CHECK(nCode == (nErrL ? ThrownCode(nErrL) : (nL < -32768 || nL > 32767 ? -2048 : 0)) &&
                   (nCode || nGot == nL),
               "ToShort");
    nCode = Run([&] { nGot = str.ToUShort(); });
    FUZZ_CHECK(nCode == (nErrU ? ThrownCode(nErrU) : (nU > 65535 ? -2049 : 0)) &&
                   (nCode || nGot == static_cast<long long>(nU)),
               "ToUShort");
    nCode = Run([&] { nGot = str.ToInt(); });
    FUZZ_CHECK(nCode == ThrownCode(nErrL) && (nCode || nGot == nL), "ToInt");
    nCode = Run([&] { nGot = str.ToUInt(); });
    FUZZ_CHECK(nCode == ThrownCode(nErrU) && (nCode || nGot == static_cast<long long>(nU)), "ToUInt");
    nCode = Run([&] { nGot = str.ToLong(); });
    FUZZ_CHECK(nCode == ThrownCode(nErrL) && (nCode || nGot == nL), "ToLong");
    nCode = Run([&] { nGot = static_cast<long long>(str.ToULong()); });
    FUZZ_CHECK(nCode == ThrownCode(nErrU) && (nCode || nGot == static_cast<long long>(nU)), "ToULong");
    double dValue = 0;
    nCode = Run([&] { dValue = str.ToDouble(); });
    double dExpected = std::atof(psz);
    FUZZ_CHECK(nCode == ThrownCode(nCheckStatus) &&
                   (nCode || dValue == dExpected || (std::isnan(dValue) && std::isnan(dExpected))),
               "ToDouble gave code " + Num(nCode));
}

} // namespace

void clsFuzzRun::CheckRawText(const std::string& strText)
{
    std::string strC(strText.c_str());
    const char* psz = strC.c_str();
    int nLen = static_cast<int>(strC.size());
    Trace("raw text " + Quote(strC));
    tvref::model::PlainInteger plain = tvref::model::ReadPlainInteger(strC);
    for (int bUnsigned = 0; bUnsigned < 2; ++bUnsigned)
        for (int bEnd = 0; bEnd < 2; ++bEnd)
            CheckStrToInteger(psz, nLen, plain, bUnsigned != 0, bEnd != 0);
    clsStrPlus str(psz, -1);
    int nStatus = CheckCheckNumber(str, strC);
    CheckStringConversions(str, psz, nLen, nStatus);
}

} // namespace tvfuzz

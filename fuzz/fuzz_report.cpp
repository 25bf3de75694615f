// Reporting of the fuzz target: the trace, failed checks, and the checks of
// every exception the library throws (fuzz_report.h).
#include "fuzz_report.h"

#include <cstdio>
#include <cstdlib>

namespace tvfuzz {

namespace {

// Appended to by Trace and emptied by ClearTrace. FailCheck prints all of it. Trace stops adding
// once it holds 20000 characters.
std::string g_strTrace; // the operations of this input so far

// The codes that the library throws (the error table's thrown kind).
bool IsListedCode(int nCode)
{
    // The listed codes are two single codes and two closed ranges that count downward, so a code
    // between the ranges, such as -2052, is not listed.
    return nCode == 2001 || nCode == 2002 || (nCode <= -2043 && nCode >= -2051) ||
           (nCode <= -2053 && nCode >= -2055);
}

} // namespace

void FailCheck(const char* pszFile, int nLine, const char* pszCond, const std::string& strDetail)
{
    std::fprintf(stderr, "\n==== fuzz check failed at %s:%d\n  condition: %s\n  detail: %s\n  operations:\n%s\n",
                 pszFile, nLine, pszCond, strDetail.c_str(), g_strTrace.c_str());
    // abort ends the process without flushing streams, so the report is flushed first.
    std::fflush(stderr);
    std::abort();
}

std::string Quote(const std::string& str)
{
    std::string strOut = "'";
    for (unsigned char ch : str) {
        // The backslash is escaped as well, so every \x in the output is an escape: a\b gives
        // 'a\x5cb'.
        if (ch >= 32 && ch < 127 && ch != '\\') {
            strOut += static_cast<char>(ch);
        } else {
            char sz[8];
            std::snprintf(sz, sizeof(sz), "\\x%02x", ch);
            strOut += sz;
        }
    }
    return strOut + "'";
}

std::string Num(long long n)
{
    return std::to_string(n);
}

void ClearTrace()
{
    g_strTrace.clear();
}

void Trace(const std::string& str)
{
    // The environment is read once, on the first call.
    static const bool bEcho = std::getenv("TV_FUZZ_ECHO") != nullptr;
    if (bEcho)
        std::fprintf(stderr, "op: %s\n", str.c_str());
    if (g_strTrace.size() < 20000)
        g_strTrace += "    " + str + "\n";
}

void CheckThrown(const clsUtilException& e)
{
    FUZZ_CHECK(IsListedCode(e.m_nErrCode), "unlisted code " + Num(e.m_nErrCode));
    std::string strWhat = e.what();
    // The message must start with "Error: ", the code and two spaces, then carry more text.
    std::string strPrefix = "Error: " + Num(e.m_nErrCode) + "  ";
    FUZZ_CHECK(strWhat.compare(0, strPrefix.size(), strPrefix) == 0 && strWhat.size() > strPrefix.size() &&
                   strWhat.find("Unknown Error") == std::string::npos,
               "message " + Quote(strWhat));
    clsUtilException copy(e);
    FUZZ_CHECK(strWhat == copy.what(), "the copy's message differs");
    char szBuf[128];
    // nExtra starts at 7, so the check proves that GetErrorText wrote 0 into it.
    UINT nExtra = 7;
    FUZZ_CHECK(copy.GetErrorText(szBuf, sizeof(szBuf), &nExtra) == 1 && nExtra == 0 && strWhat == std::string(szBuf),
               "GetErrorText");
    // With a 10-byte buffer, the check expects the first 9 characters of the message.
    FUZZ_CHECK(copy.GetErrorText(szBuf, 10, nullptr) == 1 && strWhat.substr(0, 9) == std::string(szBuf),
               "short GetErrorText");
}

} // namespace tvfuzz

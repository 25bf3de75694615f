// Reporting of the fuzz target: the trace of the current input's operations,
// FUZZ_CHECK, which prints a failed check with that trace and aborts (libFuzzer
// saves the input as a crash), and Run, which calls one operation of the
// library and checks any exception it throws against the error table.
#ifndef TV_FUZZ_REPORT_H
#define TV_FUZZ_REPORT_H

#include <exception>
#include <string>

#include "tvdcndf.h"

namespace tvfuzz {

[[noreturn]] void FailCheck(const char* pszFile, int nLine, const char* pszCond, const std::string& strDetail);

#define FUZZ_CHECK(cond, detail)                                      \
    do {                                                              \
        if (!(cond))                                                  \
            ::tvfuzz::FailCheck(__FILE__, __LINE__, #cond, (detail)); \
    } while (0)

// A text in quotes, bytes outside printable ASCII (and '\') as \xNN.
std::string Quote(const std::string& str);
std::string Num(long long n);

// Starts the trace of a new input.
void ClearTrace();
// Adds one operation to the trace (its first 20000 characters are kept);
// with TV_FUZZ_ECHO set in the environment it is printed at once as well, so
// that a failed internal check of the library (which aborts at once) shows
// its way there.
void Trace(const std::string& str);

// An exception of the library: a code that the error table lists as thrown,
// and its message from the table, the same in a copy and through
// GetErrorText.
void CheckThrown(const clsUtilException& e);

// Runs fn; returns 0, or the code of the clsUtilException it threw. Any other
// exception, or a code the table does not list as thrown, is a finding.
template <class F>
int Run(F&& fn)
{
    try {
        fn();
    } catch (const clsUtilException& e) {
        CheckThrown(e);
        return e.m_nErrCode;
    } catch (const std::exception& e) {
        FailCheck(__FILE__, __LINE__, "only clsUtilException", std::string("other exception: ") + e.what());
    } catch (...) {
        FailCheck(__FILE__, __LINE__, "only clsUtilException", "unknown exception");
    }
    return 0;
}

} // namespace tvfuzz

#endif // TV_FUZZ_REPORT_H

// Errors: the table of codes and messages, clsUtilException, the one throw
// of the library's errors (ThrowUtilException) and of a string that would be
// too long (ThrowStrTooLong), and the report of a failed internal check.
#include "tvncstrb.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tverrcode.h"

// Pairs of error code and message, searched in order by the clsUtilException constructor. The row
// with code 0 ends the search, so code 0 can never match a row. Codes -2041 to -2055 and -4021 to
// -4033 carry much the same texts under two separate ranges.
const ErrTableRow aErrTable[32] = {
    {2001, "Invalid parameter encountered"},
    {2002, "Null pointer is passed as an output parameter"},
    {2003, "Null pointer is passed as an input parameter"},
    {-2041, "Invalid character.  Expecting only a valid letter"},
    {-2042, "Invalid character.  Only a digit or a letter is allowed"},
    {-2043, "Attempt to assign multiple characters to a variable of single character type"},
    {-2044, "Invalid Number.  (Improper decimal point)"},
    {-2045, "Invalid Number.  (Expecting a valid digit)"},
    {-2046, "Invalid operation. Encountered division by zero error"},
    {-2047, "Attempt to assign a negative number to an unsigned integer"},
    {-2048, "Short integer overflow"},
    {-2049, "Unsigned short integer overflow"},
    {-2050, "Long integer overflow"},
    {-2051, "Unsigned long integer overflow"},
    {-2052, "Double overflow"},
    {-2053, "Encountered overflow in Number class"},
    {-2054, "Invalid Number. (sign at an improper place)"},
    {-2055, "Invalid operation. Attempt to raise zero to a negative power"},
    {-4021, "Invalid character.  Expecting only a valid letter"},
    {-4022, "Invalid character.  Only a digit or a letter is allowed"},
    {-4023, "Attempt to assign multiple characters to a single character field"},
    {-4024, "Invalid Number.  Improper decimal point"},
    {-4025, "Invalid Number.  Expecting a valid digit"},
    {-4026, "Attempt to assign a negative number to an unsigned integer"},
    {-4027, "Short integer overflow"},
    {-4028, "Unsigned short integer overflow"},
    {-4029, "Long integer overflow"},
    {-4030, "Unsigned long integer overflow"},
    {-4031, "Invalid Number.  Improper sign"},
    {-4032, "Too many significant digits AFTER the decimal point"},
    {-4033, "Too many significant digits ( BEFORE the decimal point )"},
    {0, nullptr},
};

// Every code gets a message: a code that matches no row, 0 included, gets "Unknown Error".
// snprintf cuts the text to the buffer and always ends it with a zero. Example: -2046 gives
// "Error: -2046  Encountered division by zero error", with two spaces after the code.
clsUtilException::clsUtilException(int nErrCode) noexcept : std::exception(), m_nErrCode(nErrCode)
{
    const char* pszMsg = "Unknown Error";
    // The first matching row wins, so if a code were listed twice its later rows would never be
    // used.
    for (const ErrTableRow* pRow = aErrTable; pRow->nErrCode != 0; ++pRow) {
        if (pRow->nErrCode == nErrCode) {
            pszMsg = pRow->pszErrMsg;
            break;
        }
    }
    // Formed in place, with no heap: under exhausted memory this is often the
    // one thing a program still does.
    std::snprintf(m_strErrMsg, sizeof(m_strErrMsg), "Error: %d  %s", nErrCode, pszMsg);
}

clsUtilException::clsUtilException(const clsUtilException& other) noexcept
    : std::exception(other), m_nErrCode(other.m_nErrCode)
{
    // The whole buffer is copied, bytes past the zero too, so the copy needs no length and cannot
    // throw while an exception is being copied.
    std::memcpy(m_strErrMsg, other.m_strErrMsg, sizeof(m_strErrMsg));
}

clsUtilException& clsUtilException::operator=(const clsUtilException& other) noexcept
{
    std::exception::operator=(other);
    m_nErrCode = other.m_nErrCode;
    // memmove rather than memcpy: with e = e the source and the destination are the same buffer,
    // and memcpy does not allow that overlap.
    std::memmove(m_strErrMsg, other.m_strErrMsg, sizeof(m_strErrMsg));
    return *this;
}

clsUtilException::~clsUtilException() {}

const char* clsUtilException::what() const noexcept
{
    return m_strErrMsg;
}

// Copies the what() text into the caller's buffer of nMaxLen bytes, cut short if needed. Returns 1
// in every case and sets *pnExtra to 0 when it is given. With nMaxLen 0 nothing is written.
// Example: nMaxLen 8 leaves "Error: " (7 characters) and the zero.
int clsUtilException::GetErrorText(char* pszBuf, UINT nMaxLen, UINT* pnExtra)
{
    if (pnExtra)
        *pnExtra = 0;
    if (nMaxLen == 0)
        return 1;
    std::strncpy(pszBuf, what(), nMaxLen);
    // strncpy writes no zero when the text is nMaxLen bytes or longer, so the last byte is always
    // set here.
    pszBuf[nMaxLen - 1] = 0;
    return 1;
}

void ThrowUtilException(int nErrCode)
{
    // Thrown by value; callers catch it by reference, as clsUtilException or as std::exception.
    throw clsUtilException(nErrCode);
}

void ThrowStrTooLong()
{
    // A std::length_error carries no code, so a handler for clsUtilException alone does not catch
    // it; a std::exception handler does.
    throw std::length_error("clsStrBase: more characters than MAX_StrLen");
}

// Never returns. It reports the failed condition with its file and line, then ends the process
// through abort.
void CheckFailed(const char* pszCond, const char* pszFile, int nLine)
{
    // What the program wrote before is kept: abort discards buffered output.
    std::fflush(stdout);
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", pszCond, pszFile, nLine);
    std::fflush(stderr);
    std::abort();
}

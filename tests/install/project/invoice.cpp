// Uses the library money and tvnum itself; exits non-zero when a result is not
// the expected one.
#include <iostream>
#include <sstream>
#include <string>

#include "money.h"
#include "tvdcndf.h"

namespace {

// Counts mismatches across all Expect calls; main's exit code reads it.
int g_nFailures = 0;

// Prints each result, and on a mismatch also the wanted text, without stopping, so every check
// runs.
void Expect(const char* pszWhat, const std::string& strGot, const std::string& strWant)
{
    std::cout << pszWhat << " = " << strGot << "\n";
    if (strGot != strWant) {
        std::cout << "  expected " << strWant << "\n";
        ++g_nFailures;
    }
}

// Gives the number's text as its stream output writes it, so results compare as strings.
std::string Text(const clsNumDbFld& num)
{
    std::ostringstream os;
    os << num;
    return os.str();
}

} // namespace

int main()
{
    Expect("Gross(100, 19)", Text(Gross(clsNumDbFld("100"), "19")), "119");
    Expect("Gross(9.99, 7.7)", Text(Gross(clsNumDbFld("9.99"), "7.7")), "10.76");
    // The expected quotient carries eight decimals, rounded up in the last.
    Expect("2 / 3", Text(clsNumDbFld("2") / clsNumDbFld("3")), "0.66666667");
    Expect("StoreError(123456789)", std::to_string(StoreError("123456789")), "-2053");
    Expect("StoreError(1.2.3)", std::to_string(StoreError("1.2.3")), "-2044");
    Expect("g_numOne + g_numOne", Text(g_numOne + g_numOne), "2");
    return g_nFailures == 0 ? 0 : 1;
}

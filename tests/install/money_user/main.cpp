// Uses the installed library money; its header brings tvdcndf.h. Exits
// non-zero when a result is not the expected one.
#include <iostream>

#include "money.h"

int main()
{
    const clsNumDbFld numGross = Gross(clsNumDbFld("250.50"), "10");
    std::cout << "Gross(250.50, 10) = " << numGross << "\n";
    return numGross == "275.55" && StoreError("0.005") == 0 ? 0 : 1;
}

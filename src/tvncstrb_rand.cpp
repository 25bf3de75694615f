// Random values over rand(), brought to 0..32767: RandomDouble and RandomInt.
#include "tvncstrb.h"

#include <cstdlib>

namespace {
static_assert((RAND_MAX & 0x7FFF) == 0x7FFF, "rand() must cover 0..32767 evenly");

// One value from rand(), brought to 0..32767 (rand may give a wider range).
int RandomSource()
{
    return std::rand() & 0x7FFF;
}
} // namespace

double RandomDouble(double dMin, double dMax)
{
    double dRange = dMax - dMin;
    int r = RandomSource();
    return dMin + (static_cast<double>(r) * dRange) / 32767.0;
}

int RandomInt(int nMin, int nMax)
{
    long long nCount = static_cast<long long>(nMax) - nMin + 1;
    int r = RandomSource();
    if (nCount <= 0)
        return nMin;
    return static_cast<int>(nMin + r % nCount);
}

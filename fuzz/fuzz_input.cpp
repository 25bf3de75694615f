// Decoding of the fuzz target's input (fuzz_input.h).
#include "fuzz_input.h"

#include <cstring>
#include <limits>

namespace tvfuzz {

namespace {

// Each byte becomes one digit by its value mod 10, so past the end of the input the digits are all
// '0'.
std::string Digits(clsInput& in, int nCount)
{
    std::string str;
    for (int i = 0; i < nCount; ++i)
        str += static_cast<char>('0' + in.Byte() % 10);
    return str;
}

// Kind 0: nLen bytes as they are.
std::string RawText(clsInput& in, int nLen)
{
    std::string str;
    for (int i = 0; i < nLen; ++i)
        str += static_cast<char>(in.Byte());
    return str;
}

// Kind 1: nLen characters that numbers are made of, and a few others.
std::string NumberCharacters(clsInput& in, int nLen)
{
    // The digits repeat in the alphabet so that most characters drawn are digits. The divisor
    // leaves out the terminating null that sizeof counts.
    static const char kAlphabet[] = "01234567890123456789012345678999.-+  .5xe\t";
    std::string str;
    for (int i = 0; i < nLen; ++i)
        str += kAlphabet[in.Byte() % (sizeof(kAlphabet) - 1)];
    return str;
}

// Kind 2: blanks, a sign, leading zeros, up to 120 digits, maybe a point and
// up to 120 decimals, maybe a blank; a flags byte says which.
std::string WellFormedNumber(clsInput& in, int nLen)
{
    // The flags byte f sets the shape of the text. Bits 0 and 1 give 0 to 3 leading blanks, and (f
    // >> 2) % 3 picks no sign, '-' or '+'. Bits 4 and 5 give 0 to 3 leading zeros, bit 6 a point
    // with decimals, and bit 7 a trailing blank.
    uint8_t f = in.Byte();
    std::string str(f & 3, ' ');
    str += (f >> 2) % 3 == 0 ? "" : ((f >> 2) % 3 == 1 ? "-" : "+");
    str += std::string((f >> 4) & 3, '0');
    // nLen can reach 318, so the digit count is taken mod 121: 130 gives 9 digits.
    str += Digits(in, nLen % 121);
    if (f & 0x40) {
        str += '.';
        str += Digits(in, in.Byte() % 121);
    }
    if (f & 0x80)
        str += ' ';
    return str;
}

// Kind 3: nines, a one and zeros, a half at some place: the carries and the
// capacity.
std::string EdgeNumber(clsInput& in, int nLen)
{
    // Bit 0 of f gives the sign, bits 1 and 2 the case, and bit 3 a final '4' or '5' on either
    // side of a half. nInt and nDec reach 101, one more than the largest length ReadLenScale
    // gives.
    uint8_t f = in.Byte();
    int nInt = nLen % 102;
    int nDec = in.Byte() % 102;
    std::string str = f & 1 ? "-" : "";
    switch ((f >> 1) % 4) {
    case 0:
        str += std::string(nInt, '9');
        if (nDec)
            str += "." + std::string(nDec, '9');
        break;
    case 1:
        str += "1" + std::string(nInt, '0');
        break;
    case 2:
        // A 4 or 5 after nDec zeros, at decimal nDec + 1: with nDec 2 this is "0.004" or "0.005".
        str += "0." + std::string(nDec, '0') + static_cast<char>('4' + (f >> 3) % 2);
        break;
    default:
        str += std::string(nInt, '9') + "." + std::string(nDec, '9') + static_cast<char>('4' + (f >> 3) % 2);
        break;
    }
    return str;
}

} // namespace

void ReadLenScale(clsInput& in, int* pnLen, int* pnScale)
{
    uint8_t b = in.Byte();
    // Bytes 248 to 255 give length 100, 240 to 247 give 1 to 4 from the low two bits, and the rest
    // 1 + b % 100: 245 gives 2.
    int nLen = b >= 240 ? (b >= 248 ? 100 : 1 + (b & 3)) : 1 + b % 100;
    uint8_t c = in.Byte();
    // Bytes 248 to 255 give a scale equal to the length and 240 to 247 give scale 0. Otherwise c %
    // (nLen + 1) keeps the scale within 0..nLen.
    int nScale = c >= 240 ? (c >= 248 ? nLen : 0) : c % (nLen + 1);
    *pnLen = nLen;
    *pnScale = nScale;
}

std::string ReadText(clsInput& in)
{
    uint8_t b = in.Byte();
    // The low six bits give the length, and 63 adds the next byte, for up to 318. The top two bits
    // choose the kind.
    int nLen = b & 63;
    if (nLen == 63)
        nLen += in.Byte();
    switch (b >> 6) {
    case 0: return RawText(in, nLen);
    case 1: return NumberCharacters(in, nLen);
    case 2: return WellFormedNumber(in, nLen);
    default: return EdgeNumber(in, nLen);
    }
}

long long ReadInteger(clsInput& in)
{
    static const long long kEdges[] = {0,           1,           -1,          2,
                                       10,          -10,         32767,       32768,
                                       -32768,      -32769,      65535,       65536,
                                       2147483647,  2147483648LL, -2147483647, -2147483648LL,
                                       4294967295LL, 4294967296LL, std::numeric_limits<long long>::max(),
                                       std::numeric_limits<long long>::min(), 999999999999LL};
    uint8_t b = in.Byte();
    // Bytes 0 to 95 give -40..55 directly.
    if (b < 96)
        return static_cast<long long>(b) - 40;
    if (b < 160)
        return kEdges[b % (sizeof(kEdges) / sizeof(kEdges[0]))];
    if (b < 208)
        return static_cast<int32_t>(static_cast<uint32_t>(in.Bytes(4)));
    return static_cast<long long>(in.Bytes(8));
}

double ReadDouble(clsInput& in)
{
    static const double kEdges[] = {0.0,     -0.0,   1.0,     -1.0,   0.5,    2.675,  1e30,
                                    1e29,    -1e31,  1e-9,    5e-9,   1.5e-8, 123.456, 99999999.995,
                                    1e300,   -1e300, 4.9e-324, 1.7976931348623157e308,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity()};
    uint8_t b = in.Byte();
    // b from 0 to 79 gives -10 to 9.75 in steps of 0.25.
    if (b < 80)
        return (static_cast<int>(b) - 40) / 4.0;
    if (b < 160)
        return kEdges[b % (sizeof(kEdges) / sizeof(kEdges[0]))];
    uint64_t nBits = in.Bytes(8);
    double d = 0;
    // The eight bytes become the double's bit pattern, so NaNs, infinities and subnormals can all
    // come out.
    std::memcpy(&d, &nBits, sizeof(d));
    return d;
}

int ReadPower(clsInput& in)
{
    uint8_t b = in.Byte();
    // Bytes 0 to 199 give -15..44. Bytes 200 to 239 index the table and 240 to 255 read four
    // bytes.
    if (b < 200)
        return static_cast<int>(b % 60) - 15;
    static const int kEdges[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                 std::numeric_limits<int>::min() + 1, 1 << 30, -(1 << 30), 1000, -1000,
                                 65536};
    if (b < 240)
        return kEdges[b % (sizeof(kEdges) / sizeof(kEdges[0]))];
    return static_cast<int>(static_cast<uint32_t>(in.Bytes(4)));
}

} // namespace tvfuzz

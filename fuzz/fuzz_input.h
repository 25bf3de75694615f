// Decoding of the fuzz target's input: the bytes in order, and the values
// taken from them (lengths and scales, texts, integers, doubles, powers),
// each choosing the edge cases often.
#ifndef TV_FUZZ_INPUT_H
#define TV_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace tvfuzz {

// The input's bytes in order; past the end each byte reads as 0.
class clsInput {
public:
    clsInput(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    bool AtEnd() const { return m_nPos >= m_nSize; }
    uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    // nCount bytes, the first the most significant.
    uint64_t Bytes(int nCount)
    {
        uint64_t n = 0;
        for (int i = 0; i < nCount; ++i)
            n = (n << 8) | Byte();
        return n;
    }
    // lo..hi inclusive (a span of at most 65536): one byte for a span of up to
    // 256, else two.
    int Range(int lo, int hi)
    {
        unsigned nSpan = static_cast<unsigned>(hi - lo + 1);
        unsigned n = nSpan > 256 ? static_cast<unsigned>(Bytes(2)) : Byte();
        return lo + static_cast<int>(n % nSpan);
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

// A length 1..100 and a scale 0..length, the extremes often.
void ReadLenScale(clsInput& in, int* pnLen, int* pnScale);

// A text: raw bytes, characters of numbers in any order, a well-formed number
// of up to 120 + 120 digits, or a number that sits on a rounding or capacity
// edge. The first byte picks the kind (its top two bits) and the length (the
// rest; 63 adds the next byte).
std::string ReadText(clsInput& in);

// An integer: -40..55 from one byte, an edge of the integer types, or 4 or 8
// bytes.
long long ReadInteger(clsInput& in);

// A double: a quarter from -10 to 9.75, an edge value (NaN and the infinities
// among them), or 8 bytes of bits.
double ReadDouble(clsInput& in);

// A power of Pow: -15..44, an edge of int, or 4 bytes.
int ReadPower(clsInput& in);

} // namespace tvfuzz

#endif // TV_FUZZ_INPUT_H

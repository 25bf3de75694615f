// Helpers shared by the tests: checking a clsUtilException's code in one
// line, reaching the number's protected fields and workers, writing numbers
// and packed bytes as text, building numbers, keeping the default length and
// scale, and the seeds of the random tests. The string helpers
// (tv_string_util.h) come with it.
#ifndef TV_TEST_UTIL_H
#define TV_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "tv_num_probe.h"
#include "tv_string_util.h"
#include "tvdcndf.h"

// Success when fn throws clsUtilException with nCode; the failure message
// names what happened instead.
template <class F>
::testing::AssertionResult ThrowsUtilError(int nCode, F&& fn)
{
    try {
        fn();
    } catch (const clsUtilException& e) {
        if (e.m_nErrCode == nCode)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "threw code " << e.m_nErrCode << ", expected " << nCode;
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw another exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "threw nothing, expected code " << nCode;
}

#define EXPECT_UTIL_ERROR(code, stmt) EXPECT_TRUE(ThrowsUtilError((code), [&] { stmt; }))
#define ASSERT_UTIL_ERROR(code, stmt) ASSERT_TRUE(ThrowsUtilError((code), [&] { stmt; }))

// Runs fn; the code of the clsUtilException it raised, 0 for none.
template <class F>
int UtilErrorOf(F&& fn)
{
    try {
        fn();
    } catch (const clsUtilException& e) {
        return e.m_nErrCode;
    }
    return 0;
}

// Packed bytes written as the tables write them: "'p', 12, 22, 44, 60";
// "" for the null value and "'o'" for zero. The bytes are given with their
// count, as a string, or as a zero-terminated run (the raw data of a number).
inline std::string BytesText(const char* pData, int nLen)
{
    std::string strOut;
    for (int i = 0; i < nLen; ++i)
        strOut += i == 0 ? "'" + std::string(1, pData[0]) + "'"
                         : ", " + std::to_string(static_cast<int>(static_cast<signed char>(pData[i])));
    return strOut;
}

inline std::string BytesText(const clsStrPlus& str)
{
    return BytesText(static_cast<const char*>(str), str.GetLength());
}

inline std::string BytesText(const char* pData)
{
    return BytesText(pData, static_cast<int>(std::strlen(pData)));
}

// The packed form of a number, read without validating it.
inline std::string PackedText(const clsNumDbFld& num)
{
    return BytesText(NumProbe::Data(num));
}

// "0." followed by nZeros zeros and the digits: SmallText(2, "5") is "0.005".
inline std::string SmallText(int nZeros, const char* pszDigits)
{
    return "0." + std::string(static_cast<size_t>(nZeros), '0') + pszDigits;
}

// A number's length, scale and packed form: "38,8 ['p', 10, 50]".
inline std::string NumState(const clsNumDbFld& num)
{
    return std::to_string(NumProbe::Len(num)) + "," + std::to_string(NumProbe::Scale(num)) + " [" +
           PackedText(num) + "]";
}

// The text form of a number as a std::string.
inline std::string TextOf(const clsNumDbFld& num)
{
    return std::string(static_cast<const char*>(num.GetText()));
}

// A number at (nLen, nScale) holding the value of the text; nullptr gives the
// null value.
inline clsNumDbFld NumAt(int nLen, int nScale, const char* pszValue)
{
    clsNumDbFld num(nLen, nScale);
    num = pszValue;
    return num;
}

// A number at the default length and scale holding the value of the text;
// nullptr gives the null value.
inline clsNumDbFld DefaultNum(const char* pszValue)
{
    clsNumDbFld num;
    if (pszValue)
        num = pszValue;
    return num;
}

// For tests that change the default length and scale: puts back the ones
// that stood before the test.
class DefaultLenScaleRestored : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nSavedLen = clsNumDbFld::GetDefaultLen();
        m_nSavedScale = clsNumDbFld::GetDefaultScale();
    }
    void TearDown() override { clsNumDbFld::SetDefaultLenScale(m_nSavedLen, m_nSavedScale); }

private:
    int m_nSavedLen = 0;
    int m_nSavedScale = 0;
};

// Random tests. Each draws its cases from one seed: its own default (a fixed
// one, or a fresh one each run), or TV_TEST_SEED when that is set. Every
// random test prints SeedNote(seed) with a failure (SCOPED_TRACE): the command
// line that replays exactly that test with that seed.
inline unsigned long long TestSeed(unsigned long long nDefault)
{
    const char* psz = std::getenv("TV_TEST_SEED");
    return psz && *psz ? std::strtoull(psz, nullptr, 10) : nDefault;
}

// A fresh 32-bit seed each run, unless TV_TEST_SEED is set.
inline unsigned FreshTestSeed()
{
    return static_cast<unsigned>(TestSeed(std::random_device{}()));
}

inline std::string SeedNote(unsigned long long nSeed)
{
    std::error_code ec;
    std::string strBinary = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec)
        strBinary = "<test binary>";
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string strFilter = pInfo ? std::string(pInfo->test_suite_name()) + "." + pInfo->name() : "*";
    return "seed " + std::to_string(nSeed) + "; replay: TV_TEST_SEED=" + std::to_string(nSeed) + " " + strBinary +
           " --gtest_filter=" + strFilter;
}

// Runs fnCase(nCase, nSeed, rng) for the cases 0 .. nCases - 1, each drawing
// from its own seed nSeed: the test's seed (TV_TEST_SEED, else nDefault) plus
// nOffset plus the case's number. A failure carries SeedNote of the test's
// seed (fnCase names the case's own); the first fatal failure ends the run.
template <class F>
void ForEachSeededCase(unsigned long long nDefault, unsigned long long nOffset, int nCases, F&& fnCase)
{
    const unsigned long long nTestSeed = TestSeed(nDefault);
    SCOPED_TRACE(SeedNote(nTestSeed));
    for (int nCase = 0; nCase < nCases; ++nCase) {
        const unsigned long long nSeed = nTestSeed + nOffset + static_cast<unsigned long long>(nCase);
        std::mt19937_64 rng(nSeed);
        fnCase(nCase, nSeed, rng);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

#endif // TV_TEST_UTIL_H

// The library on several threads at once.
//  - Every operation (assignments from 0 and 1, which copy the global numbers,
//    the operators, Divide, Pow, Round, comparisons, texts, conversions,
//    errors and their lines) runs on 8 threads, each on its own numbers and
//    strings; each thread's transcript must equal the one that the same work
//    gives on one thread alone.
//  - Several threads read one exception object (through a std::exception_ptr,
//    and directly), one number and one string at once.
// The ThreadSanitizer build (TV_TSAN) runs these too: there any data race
// between the threads is reported and fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tv_test_util.h"

namespace {

constexpr int kThreads = 8;

// Runs fn(i) for i = 0 .. kThreads - 1, each on its own thread; the threads
// wait for one another before they start, so that their work overlaps.
template <class F>
void OnThreads(F fn)
{
    // Counts the threads that have started. Each thread spins until all kThreads have checked in,
    // so the calls of fn begin together instead of the first finishing before the last is created.
    std::atomic<int> nReady{0};
    std::vector<std::thread> athr;
    for (int i = 0; i < kThreads; ++i) {
        // fn and nReady are captured by reference, and both outlive the threads because every
        // thread is joined before OnThreads returns; i is captured by value, so each thread gets
        // its own index.
        athr.emplace_back([&fn, &nReady, i] {
            nReady.fetch_add(1);
            while (nReady.load() < kThreads)
                std::this_thread::yield();
            fn(i);
        });
    }
    // After these joins, whatever fn wrote (such as a thread's slot in a result vector) can be
    // read by the caller.
    for (std::thread& thr : athr)
        thr.join();
}

// A number as its text with its length and scale: "-1.5 (10,2)".
std::string Num(const clsNumDbFld& num)
{
    // The length and scale are part of the line, so two runs that give the same text but a
    // different declared size still differ in the transcript.
    return TextOf(num) + " (" + std::to_string(NumProbe::Len(num)) + "," + std::to_string(NumProbe::Scale(num)) + ")";
}

std::string Dbl(double d)
{
    char sz[40];
    // %.17g prints enough significant digits to tell any two doubles apart, so the one-thread and
    // eight-thread transcripts agree only when the doubles agree.
    std::snprintf(sz, sizeof(sz), "%.17g", d);
    return sz;
}

// One line per operation: its name and what it gave, or the line of the
// clsUtilException that it raised.
class Transcript {
public:
    // fn runs before anything of its own is appended, so an operation that throws leaves only its
    // name, " -> " and the exception's what() on its line. Exceptions of other types propagate out
    // of Add and fail the test.
    template <class F>
    void Add(const char* pszOp, F&& fn)
    {
        m_str += pszOp;
        m_str += " -> ";
        try {
            m_str += fn();
        } catch (const clsUtilException& e) {
            m_str += e.what();
        }
        m_str += '\n';
    }
    const std::string& Text() const { return m_str; }

private:
    std::string m_str;
};

// The first line where two transcripts differ, for the failure message.
std::string FirstDifference(const std::string& strGot, const std::string& strWant)
{
    std::istringstream issGot(strGot), issWant(strWant);
    std::string strLineGot, strLineWant;
    for (int nLine = 1;; ++nLine) {
        const bool bGot = static_cast<bool>(std::getline(issGot, strLineGot));
        const bool bWant = static_cast<bool>(std::getline(issWant, strLineWant));
        if (!bGot && !bWant)
            return "no difference";
        if (!bGot || !bWant || strLineGot != strLineWant)
            return "line " + std::to_string(nLine) + ": got '" + (bGot ? strLineGot : "<end>") + "', want '" +
                   (bWant ? strLineWant : "<end>") + "'";
    }
}

// One Draw feeds a whole transcript. The same seed gives the same operands only while the draws
// come in the same order, and the order holds because the lambdas that draw run in the fixed order
// of the Add calls.
class Draw {
public:
    explicit Draw(unsigned long long nSeed) : m_rng(nSeed) {}
    // Both bounds are inclusive.
    int Int(int nMin, int nMax) { return std::uniform_int_distribution<int>(nMin, nMax)(m_rng); }
    // A decimal text with up to nIntDigits integer and nDecimals decimal
    // digits, sometimes negative, sometimes zero.
    std::string Text(int nIntDigits, int nDecimals)
    {
        // Negative one time in three.
        std::string str = Int(0, 2) == 0 ? "-" : "";
        const int nInt = Int(0, nIntDigits);
        for (int i = 0; i < nInt; ++i)
            str += static_cast<char>('0' + Int(0, 9));
        // A text without integer digits gets a "0", so there is always a digit before any point.
        if (nInt == 0)
            str += '0';
        const int nDec = Int(0, nDecimals);
        // Even when decimals were drawn, one time in six the text has no fraction.
        if (nDec > 0 && Int(0, 5) != 0) {
            str += '.';
            for (int i = 0; i < nDec; ++i)
                str += static_cast<char>('0' + Int(0, 9));
        }
        return str;
    }

private:
    std::mt19937_64 m_rng;
};

// One round of every operation on two numbers of random length and scale.
void OneRound(Draw& draw, Transcript& t)
{
    const int nLenA = draw.Int(1, 100);
    // The scale may equal the length, which leaves the number no integer digits.
    const int nScaleA = draw.Int(0, nLenA);
    const int nLenB = draw.Int(1, 100);
    const int nScaleB = draw.Int(0, nLenB);
    // Now and then one integer digit too many: -2053.
    const std::string strA = draw.Text(nLenA - nScaleA + (draw.Int(0, 9) == 0), nScaleA + 2);
    const std::string strB = draw.Text(nLenB - nScaleB, nScaleB + 2);
    // Ranges over -300000..300000 and is zero whenever the first factor is 0, which sends "a / n"
    // and the comparisons with n through zero.
    const int n = draw.Int(-3, 3) * draw.Int(0, 100000);
    // Includes negative powers.
    const int nPow = draw.Int(-3, 6);

    clsNumDbFld a(nLenA, nScaleA);
    clsNumDbFld b(nLenB, nScaleB);
    // c has a's length and scale and is the target the later operations reuse.
    clsNumDbFld c(nLenA, nScaleA);
    t.Add("a = text", [&] { return Num(a = strA.c_str()); });
    // b is assigned through CString, while a was assigned from a const char*, so both assignment
    // paths run.
    t.Add("b = text", [&] { return Num(b = CString(strB)); });

    // 0 and 1 are copies of g_numZero and g_numOne.
    t.Add("c = 0", [&] { return Num(c = 0); });
    t.Add("c = 1", [&] { return Num(c = 1); });
    t.Add("c = 0UL", [&] { return Num(c = 0UL); });
    t.Add("c = 1.0", [&] { return Num(c = 1.0); });
    t.Add("c = (short)1", [&] { return Num(c = static_cast<short>(1)); });
    t.Add("clsNumDbFld(1)", [&] { return Num(clsNumDbFld(1)); });
    t.Add("c = n", [&] { return Num(c = n); });
    t.Add("c = 0.1 * n", [&] { return Num(c = 0.1 * n); });

    t.Add("a + b", [&] { return Num(a + b); });
    t.Add("a - b", [&] { return Num(a - b); });
    t.Add("a * b", [&] { return Num(a * b); });
    t.Add("a / b", [&] { return Num(a / b); });
    t.Add("a % b", [&] { return Num(a % b); });
    t.Add("a + n", [&] { return Num(a + n); });
    t.Add("a * n", [&] { return Num(a * n); });
    t.Add("a / n", [&] { return Num(a / n); });
    // Each compound operator starts again from a copy of a rather than from the previous line's
    // result.
    t.Add("c += b", [&] { return Num((c = a) += b); });
    t.Add("c -= b", [&] { return Num((c = a) -= b); });
    t.Add("c *= b", [&] { return Num((c = a) *= b); });
    t.Add("c /= b", [&] { return Num((c = a) /= b); });
    t.Add("c %= b", [&] { return Num((c = a) %= b); });
    t.Add("Divide", [&] {
        // The quotient and remainder take a's length and scale.
        clsNumDbFld q(nLenA, nScaleA), r(nLenA, nScaleA);
        a.Divide(b, &q, &r);
        return Num(q) + " " + Num(r);
    });
    t.Add("Pow", [&] { return Num(a.Pow(nPow)); });
    t.Add("Pow(0)", [&] { return Num(b.Pow(0)); });
    t.Add("Round", [&] {
        c = a;
        // The place is drawn inside the lambda, from -1 to one past a's scale.
        c.Round(draw.Int(-1, nScaleA + 1));
        return Num(c);
    });
    t.Add("SetLenScale", [&] {
        c = a;
        const int nLen = draw.Int(1, 100);
        // The new scale never exceeds the new length.
        c.SetLenScale(nLen, draw.Int(0, nLen));
        return Num(c);
    });
    t.Add("integer part", [&] { return Num(a.GetIntegerPart()); });
    t.Add("decimal part", [&] { return Num(a.GetDecimalPart()); });
    t.Add("abs, -", [&] { return Num(a.abs()) + " " + Num(-a); });
    t.Add("++, --", [&] {
        c = a;
        // Pre- and post-forms alternate; a post-form line shows the value before its step.
        std::string str = Num(++c);
        str += " " + Num(c--);
        str += " " + Num(--c);
        return str + " " + Num(c++);
    });

    // Both the signed and the magnitude comparison of the same pair.
    t.Add("Compare", [&] { return std::to_string(a.Compare(b)) + " " + std::to_string(a.CompareAbs(b)); });
    t.Add("comparisons", [&] {
        std::string str;
        // Mixed-type comparisons with the number on either side; each bool prints as 1 or 0.
        str += std::to_string(a == n) + std::to_string(static_cast<long>(n) != a);
        str += std::to_string(a <= 0.5 * n) + std::to_string(strB.c_str() >= a);
        str += std::to_string(a == CString(strB)) + std::to_string(static_cast<short>(n) <= a);
        return str;
    });

    t.Add("text", [&] {
        std::ostringstream oss;
        oss << a;
        // The same number as text by five routes, plus its raw bytes.
        return oss.str() + " " + static_cast<const char*>(a) + " " + TextOf(clsStrPlus(a)) + " " + CString(a) + " " +
               BytesText(a.GetRawData());
    });
    t.Add("int", [&] { return std::to_string(static_cast<int>(a)); });
    t.Add("long", [&] { return std::to_string(static_cast<long>(a)); });
    t.Add("ULONG", [&] { return std::to_string(static_cast<ULONG>(a)); });
    t.Add("short", [&] { return std::to_string(static_cast<short>(a)); });
    t.Add("USHORT", [&] { return std::to_string(static_cast<USHORT>(a)); });
    // Converts b, not a.
    t.Add("double", [&] { return Dbl(static_cast<double>(b)); });

    t.Add("strings", [&] {
        clsStrPlus str(n);
        str += " ";
        // The second argument of AppendDouble is drawn from -1 to 12.
        str.AppendDouble(0.001 * n, draw.Int(-1, 12));
        const clsStrPlus strCopy(str);
        return TextOf(strCopy) + " " + std::to_string(clsStrPlus(strB).ToDouble());
    });
    t.Add("ToLong", [&] { return std::to_string(clsStrPlus(strA).ToLong()); });
    t.Add("CheckNumber", [&] {
        int nDigits = 0, nDecimals = 0, nErrPos = 0;
        // The appended "x" keeps the text from being a plain number, so CheckNumber reports a
        // status and an error position.
        const int nStatus = clsStrPlus(strA + "x").CheckNumber(&nDigits, &nDecimals, 0, &nErrPos);
        return std::to_string(nStatus) + " " + std::to_string(nDigits) + " " + std::to_string(nErrPos);
    });
    t.Add("StrToULong", [&] {
        int nErr = 0, nEnd = 0;
        // strB may carry a sign and a decimal point.
        const ULONG u = StrToULong(strB.c_str(), &nErr, &nEnd);
        return std::to_string(u) + " " + std::to_string(nErr) + " " + std::to_string(nEnd);
    });

    // Errors: each raised, caught, copied and read on this thread.
    t.Add("c = 1x", [&] { return Num(c = (strA + "x").c_str()); });
    t.Add("c = 1.2.3", [&] { return Num(c = "1.2.3"); });
    t.Add("c = 1-", [&] { return Num(c = "1-"); });
    t.Add("a / 0", [&] { return Num(a / 0); });
    t.Add("0 ^ -1", [&] { return Num(clsNumDbFld(nLenA, nScaleA).Pow(-1)); });
    t.Add("Divide(b, null)", [&] {
        // Divide with null quotient and remainder pointers.
        a.Divide(b, nullptr, nullptr);
        return std::string("no error");
    });
    t.Add("caught by value", [&] {
        std::exception_ptr ep;
        try {
            // Either code, as the draw picks.
            ThrowUtilException(draw.Int(0, 1) ? -2053 : 12345);
        } catch (...) {
            ep = std::current_exception();
        }
        try {
            std::rethrow_exception(ep);
        } catch (const clsUtilException& eThrown) {
            clsUtilException e(eThrown); // a copy, as the programs' by-value handlers take it
            char szBuf[24];
            // The length is drawn from 1 to 24, never more than the buffer, so the text is cut at
            // varied lengths.
            e.GetErrorText(szBuf, static_cast<UINT>(draw.Int(1, 24)), nullptr);
            clsUtilException eAssigned(0);
            // Copy assignment over an exception made with code 0.
            eAssigned = e;
            return std::string(szBuf) + " | " + eAssigned.what();
        }
    });
}

// Each call builds its own Draw and Transcript, so two calls share only what the library itself
// holds.
std::string RunTranscript(unsigned long long nSeed, int nRounds)
{
    Draw draw(nSeed);
    Transcript t;
    for (int i = 0; i < nRounds; ++i)
        OneRound(draw, t);
    return t.Text();
}

} // namespace

TEST(Threads, EveryOperationOnEightThreadsGivesTheOneThreadTranscript)
{
    const unsigned long long nSeed = FreshTestSeed();
    SCOPED_TRACE(SeedNote(nSeed));
    const int nRounds = 60;

    // The one-thread transcripts are made first, one after another, with seeds nSeed + i.
    std::vector<std::string> astrAlone(kThreads);
    for (int i = 0; i < kThreads; ++i)
        astrAlone[i] = RunTranscript(nSeed + static_cast<unsigned long long>(i), nRounds);
    std::vector<std::string> astrTogether(kThreads);
    // The same seeds on eight threads at once; each thread writes only its own slot.
    OnThreads([&](int i) { astrTogether[i] = RunTranscript(nSeed + static_cast<unsigned long long>(i), nRounds); });

    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(astrTogether[i], astrAlone[i]) << "thread " << i << ", " << FirstDifference(astrTogether[i], astrAlone[i]);
    // The work covers results and errors, and differs from thread to thread.
    const std::string& str = astrAlone[0];
    // Confirms that the run reached these errors and results; the two spaces after the code match
    // the form of what(), as in "Error: -2053  Encountered overflow in Number class".
    for (const char* psz : {"Error: -2053  ", "Error: -2046  ", "Error: -2045  ", "Error: -2044  ",
                            "Error: -2054  ", "Error: -2055  ", "Error: 2002  ", "c = 1 -> 1 (", "Pow -> "})
        EXPECT_NE(str.find(psz), std::string::npos) << psz;
    // Different seeds give different work, so the threads do not all repeat one transcript.
    EXPECT_NE(astrAlone[0], astrAlone[1]);
}

TEST(Threads, OneExceptionObjectReadByManyThreads)
{
    std::exception_ptr ep;
    try {
        ThrowUtilException(-2053);
    } catch (...) {
        ep = std::current_exception();
    }
    // One exception object built here and read by every thread directly.
    clsUtilException eShared(-2043);
    const std::string strThrown = "Error: -2053  Encountered overflow in Number class";
    const std::string strShared =
        "Error: -2043  Attempt to assign multiple characters to a variable of single character type";

    // Each thread counts its mismatches in its own slot.
    std::vector<int> anWrong(kThreads, 0);
    OnThreads([&](int i) {
        for (int k = 0; k < 500; ++k) {
            // The same thrown object in every thread's handler.
            try {
                std::rethrow_exception(ep);
            } catch (clsUtilException& e) {
                // With 16 bytes, the check below expects the first 15 characters, "Error: -2053
                // E", followed by the terminating NUL.
                char szBuf[16];
                e.GetErrorText(szBuf, sizeof(szBuf), nullptr);
                // Each bool adds 0 or 1 to the thread's count.
                anWrong[i] += std::strcmp(e.what(), strThrown.c_str()) != 0 ||
                              strThrown.compare(0, sizeof(szBuf) - 1, szBuf) != 0;
            }
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                anWrong[i] += std::strcmp(e.what(), strThrown.c_str()) != 0;
            }
            // One object read directly, and copied.
            const clsUtilException eCopy(eShared);
            char szBuf[100];
            eShared.GetErrorText(szBuf, sizeof(szBuf), nullptr);
            anWrong[i] += std::strcmp(eShared.what(), strShared.c_str()) != 0 ||
                          std::strcmp(eCopy.what(), strShared.c_str()) != 0 || std::strcmp(szBuf, strShared.c_str()) != 0 ||
                          eShared.m_nErrCode != -2043;
        }
    });
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(anWrong[i], 0) << "thread " << i;
}

namespace {
// What the reads of one shared number and one shared string give, with a
// thread's own operand. Every read here is a const operation; the conversion
// to const char*, which forms the text inside the number, is not among them.
std::string ReadShared(const clsNumDbFld& numShared, const clsStrPlus& strShared, int i)
{
    Transcript t;
    clsNumDbFld numOwn(30, 4);
    // numOwn is 7i - 20, giving -20, -13, -6, 1, 8, 15, 22 and 29 for i = 0..7. It is never zero,
    // so numShared / numOwn never divides by zero.
    t.Add("own", [&] { return Num(numOwn = static_cast<long>(7 * i - 20)); });
    t.Add("copy", [&] { return Num(clsNumDbFld(numShared)); });
    t.Add("assign", [&] {
        // The target is longer and finer than the shared number's 50,10.
        clsNumDbFld num(60, 12);
        return Num(num = numShared);
    });
    t.Add("+ - * / %", [&] {
        return Num(numShared + numOwn) + " " + Num(numOwn - numShared) + " " + Num(numShared * numOwn) + " " +
               Num(numShared / numOwn) + " " + Num(numOwn % numShared);
    });
    // For thread 0, numShared / i divides by zero, so an error line belongs in its transcript.
    t.Add("int forms", [&] { return Num(numShared + i) + " " + Num(numShared * i) + " " + Num(numShared / i); });
    t.Add("compound", [&] {
        clsNumDbFld num(numOwn);
        num += numShared;
        num *= numShared;
        num /= numShared;
        return Num(num);
    });
    t.Add("Divide", [&] {
        clsNumDbFld q, r;
        clsNumDbFld num(numOwn);
        num.Divide(numShared, &q, &r);
        return Num(q) + " " + Num(r);
    });
    // Thread 0 raises to -2 and thread 1 to -1.
    t.Add("Pow", [&] { return Num(numShared.Pow(i - 2)); });
    t.Add("parts", [&] {
        return Num(numShared.GetIntegerPart()) + " " + Num(numShared.GetDecimalPart()) + " " + Num(numShared.abs()) +
               " " + Num(-numShared) + " " + std::to_string(&+numShared == &numShared);
    });
    t.Add("Compare", [&] { return std::to_string(numShared.Compare(numOwn)) + std::to_string(numShared.CompareAbs(numOwn)); });
    t.Add("comparisons", [&] {
        return std::to_string(numShared == i) + std::to_string(numShared <= "0.5") +
               std::to_string(-12345.6789 >= numShared) + std::to_string(CString("1") != numShared);
    });
    t.Add("text", [&] {
        std::ostringstream oss;
        oss << numShared;
        // CheckValid runs on the shared const number while other threads read it.
        numShared.CheckValid();
        return oss.str() + " " + TextOf(numShared.GetText()) + " " + TextOf(clsStrPlus(numShared)) + " " +
               CString(numShared) + " " + BytesText(numShared.GetRawData()) + " " + std::to_string(numShared.GetCurNumLen());
    });
    t.Add("double", [&] { return Dbl(static_cast<double>(numShared)); });
    t.Add("int", [&] { return std::to_string(static_cast<int>(numShared)); });
    t.Add("string", [&] {
        const clsStrPlus strCopy(strShared);
        clsStrPlus strAssigned;
        strAssigned = strShared;
        return TextOf(strCopy) + " " + TextOf(strAssigned) + " " + std::to_string(strShared.ToLong()) + " " +
               std::to_string(strShared == "-98765") + std::to_string(strShared.Find('7'));
    });
    return t.Text();
}
} // namespace

TEST(Threads, OneNumberAndOneStringReadByManyThreads)
{
    // A const number of length 50 and scale 10 that every thread reads.
    const clsNumDbFld numShared = NumAt(50, 10, "-12345.6789012345");
    const clsStrPlus strShared("-98765", -1);
    std::vector<std::string> astrAlone(kThreads);
    // The expected transcript of each index comes from one thread alone.
    for (int i = 0; i < kThreads; ++i)
        astrAlone[i] = ReadShared(numShared, strShared, i);

    std::vector<std::string> astrWrong(kThreads);
    OnThreads([&](int i) {
        // Up to 100 reads per thread; a thread stops at its first mismatch and keeps only that
        // one.
        for (int k = 0; k < 100 && astrWrong[i].empty(); ++k) {
            const std::string str = ReadShared(numShared, strShared, i);
            if (str != astrAlone[i])
                astrWrong[i] = FirstDifference(str, astrAlone[i]);
        }
    });
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(astrWrong[i], "") << "thread " << i;
    EXPECT_NE(astrAlone[3].find("Error: -2044  "), std::string::npos); // the int of a value with decimals
    // After all the reads, the shared number's text is unchanged.
    EXPECT_EQ(TextOf(numShared), "-12345.6789012345");
}

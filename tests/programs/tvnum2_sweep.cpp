// tvnum2_sweep: runs tvnum2's groups 5 to 17 (TestArithmeticPass, compiled in
// from examples/tvnum2.cpp unchanged) for every pair of draws, and lists the
// pairs for which a check fails.
//
// The pass depends on nothing but the first two values of rand() after the
// seed, r1 and r2 (RandomDouble keeps their low 15 bits): 2^30 pairs in all.
// Here rand() hands out r1 and r2 themselves, so each pair is run once,
// whatever seeds lead to it. The checks are the program's own lines; only
// what a failed one does differs: it is recorded (its line and condition
// text) and the pass goes on, so that every failing check of a pair is listed.
// A library error that leaves the pass is recorded as a failure too.
//
//   tvnum2_sweep [--jobs N] [--out FILE] [--r1 FROM TO]
//       every pair, or those with FROM <= r1 < TO
//   tvnum2_sweep [--jobs N] [--out FILE] --pairs FILE
//       the pairs listed in FILE, one "r1 r2" a line (more fields and lines
//       that begin with '#' are ignored); a list written by --out will do
//   tvnum2_sweep [--jobs N] [--out FILE] --seeds FROM TO [--pairs FILE]
//       the draws of the seeds FROM <= seed < TO, computed as the C library's
//       srand() and rand() compute them: the start seconds that fail; with a
//       list of pairs, only the seeds whose draws are listed
//
// The pairs (or seeds) are shared out among N worker processes (default 6),
// each with its own copy of the library's state. The failing pairs go to
// FILE, one a line, "r1 r2 LINE[,LINE...]" (a seed first with --seeds),
// sorted; standard output gets the counts per check and the time taken.
// Built on demand only: cmake --build build --target tvnum2_sweep.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tvdcndf.h"

namespace sweep {
void CheckFailed(const char* pszCond, int nLine);
}

// The program's checks, recording instead of aborting. The condition text is
// made as TV_ASSERT makes it.
#undef TV_ASSERT
#define TV_ASSERT(cond) ((cond) ? (void)0 : sweep::CheckFailed("!!(" #cond ")", __LINE__))

// The program's main is compiled in under another name and never called.
#define main tvnum2_main
#include "tvnum2.cpp"
#undef main

namespace {

// ---------------------------------------------------------------------------
// The draws: rand() gives r1 and then r2. Defined here, it takes the place of
// the C library's rand() for the library's RandomDouble as well.
// ---------------------------------------------------------------------------
int g_anDraws[2];
int g_nDrawn;

// ---------------------------------------------------------------------------
// The failures of one pass.
// ---------------------------------------------------------------------------
constexpr int kMaxFailures = 32;
int g_anFailedLines[kMaxFailures];
int g_nFailures;
// Condition text of each line that failed, kept by the worker for its report.
std::map<int, std::string> g_mapConditions;

// A library error that leaves the pass counts as a failure of "line" 0.
constexpr int kLineException = 0;

[[noreturn]] void Fail(const char* pszMsg)
{
    std::fprintf(stderr, "tvnum2_sweep: %s\n", pszMsg);
    std::exit(2);
}

} // namespace

extern "C" int rand() noexcept
{
    if (g_nDrawn >= 2)
        Fail("the pass takes more than two draws");
    return g_anDraws[g_nDrawn++];
}

void sweep::CheckFailed(const char* pszCond, int nLine)
{
    if (g_nFailures < kMaxFailures)
        g_anFailedLines[g_nFailures++] = nLine;
    g_mapConditions.emplace(nLine, pszCond);
}

namespace {

// Runs groups 5 to 17 on the draws r1 and r2, with the numbers that the
// program gives the pass (the defaults, length 100 scale 8, length 38 scale
// 4). Returns the count of failed checks; their lines are in g_anFailedLines.
int RunPass(int r1, int r2)
{
    g_anDraws[0] = r1;
    g_anDraws[1] = r2;
    g_nDrawn = 0;
    g_nFailures = 0;
    try {
        clsNumDbFld num1;
        clsNumDbFld num2;
        clsNumDbFld numResult(100, 8);
        clsNumDbFld numResult4(38, 4);
        TestArithmeticPass(num1, num2, numResult, numResult4);
    } catch (const clsUtilException& e) {
        g_anFailedLines[g_nFailures++] = kLineException;
        g_mapConditions.emplace(kLineException, e.what());
    }
    if (g_nDrawn != 2)
        Fail("the pass takes fewer than two draws");
    return g_nFailures;
}

// The first two draws after srand(nSeed), as the C library's rand() gives
// them (the same generator as random(), here on a state of its own).
void DrawsOfSeed(unsigned nSeed, int* pr1, int* pr2)
{
    static char s_achState[128];
    static random_data s_data;
    static bool s_bReady = false;
    if (!s_bReady) {
        std::memset(&s_data, 0, sizeof(s_data));
        if (initstate_r(1, s_achState, sizeof(s_achState), &s_data) != 0)
            Fail("initstate_r failed");
        s_bReady = true;
    }
    int32_t n1;
    int32_t n2;
    srandom_r(nSeed, &s_data);
    random_r(&s_data, &n1);
    random_r(&s_data, &n2);
    *pr1 = n1 & 0x7FFF;
    *pr2 = n2 & 0x7FFF;
}

// ---------------------------------------------------------------------------
// The work: a count of items, item k being a pair (or a seed and its pair).
// ---------------------------------------------------------------------------
struct Work {
    enum Kind { kAllPairs, kListedPairs, kSeeds } eKind = kAllPairs;
    long long nFirst = 0; // first r1 (all pairs) or first seed
    long long nCount = 0;
    std::vector<std::pair<int, int>> vecPairs; // listed pairs, sorted

    // Item k: the seed (or -1) and the pair. False for a seed whose draws
    // are not in the list of pairs (when there is one), which is skipped.
    bool Item(long long k, long long* pnSeed, int* pr1, int* pr2) const
    {
        switch (eKind) {
        case kAllPairs:
            *pnSeed = -1;
            *pr1 = static_cast<int>(nFirst + (k >> 15));
            *pr2 = static_cast<int>(k & 0x7FFF);
            break;
        case kListedPairs:
            *pnSeed = -1;
            *pr1 = vecPairs[k].first;
            *pr2 = vecPairs[k].second;
            break;
        case kSeeds:
            *pnSeed = nFirst + k;
            DrawsOfSeed(static_cast<unsigned>(*pnSeed), pr1, pr2);
            return vecPairs.empty() || std::binary_search(vecPairs.begin(), vecPairs.end(), std::make_pair(*pr1, *pr2));
        }
        return true;
    }
};

// One failing item as a line of the list: [seed] r1 r2 LINE[,LINE...]
std::string FailureLine(long long nSeed, int r1, int r2)
{
    std::string str;
    if (nSeed >= 0)
        str += std::to_string(nSeed) + " ";
    str += std::to_string(r1) + " " + std::to_string(r2) + " ";
    for (int i = 0; i < g_nFailures; i++)
        str += (i ? "," : "") + std::to_string(g_anFailedLines[i]);
    return str;
}

void WriteAll(int fd, const std::string& str)
{
    const char* p = str.data();
    size_t nLeft = str.size();
    while (nLeft > 0) {
        ssize_t n = write(fd, p, nLeft);
        if (n <= 0)
            Fail("write to the parent failed");
        p += n;
        nLeft -= static_cast<size_t>(n);
    }
}

// A worker: items k = nWorker, nWorker + nJobs, ... Writes to fd the failing
// items ("F <line>"), then the condition texts of the failed lines
// ("C <line> <text>"), then "N <count of items> <count of passes run>".
void RunWorker(const Work& work, int nWorker, int nJobs, int fd)
{
    // The announcements go nowhere: a stream in a failed state writes nothing.
    std::cout.setstate(std::ios::badbit);

    std::string strOut;
    long long nRun = 0;
    long long nPasses = 0;
    long long nShare = work.nCount / nJobs;
    auto tStart = std::chrono::steady_clock::now();
    double dShown = 0;
    for (long long k = nWorker; k < work.nCount; k += nJobs) {
        long long nSeed = -1;
        int r1 = 0;
        int r2 = 0;
        if (work.Item(k, &nSeed, &r1, &r2)) {
            if (RunPass(r1, r2) > 0)
                strOut += "F " + FailureLine(nSeed, r1, r2) + "\n";
            nPasses++;
        }
        nRun++;
        // The first worker shows how far it is, every ten seconds or so.
        if (nWorker == 0 && nRun % 1024 == 0) {
            double dSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
            if (dSec >= dShown + 10) {
                std::fprintf(stderr, "\r%3lld%%  %.0f s ", nRun * 100 / nShare, dSec);
                dShown = dSec;
            }
        }
    }
    for (const auto& cond : g_mapConditions)
        strOut += "C " + std::to_string(cond.first) + " " + cond.second + "\n";
    strOut += "N " + std::to_string(nRun) + " " + std::to_string(nPasses) + "\n";
    WriteAll(fd, strOut);
}

std::vector<std::pair<int, int>> ReadPairs(const char* pszPath)
{
    FILE* pFile = std::fopen(pszPath, "r");
    if (!pFile)
        Fail("cannot read the list of pairs");
    std::vector<std::pair<int, int>> vecPairs;
    char szLine[512];
    while (std::fgets(szLine, sizeof(szLine), pFile)) {
        int r1;
        int r2;
        if (szLine[0] == '#' || std::sscanf(szLine, "%d %d", &r1, &r2) != 2)
            continue;
        if (r1 < 0 || r1 > 0x7FFF || r2 < 0 || r2 > 0x7FFF)
            Fail("a listed draw lies outside 0..32767");
        vecPairs.emplace_back(r1, r2);
    }
    std::fclose(pFile);
    return vecPairs;
}

[[noreturn]] void Usage()
{
    Fail("usage: tvnum2_sweep [--jobs N] [--out FILE] [--r1 FROM TO | --pairs FILE | --seeds FROM TO]");
}

long long Number(const char* psz)
{
    char* pEnd;
    long long n = std::strtoll(psz, &pEnd, 10);
    if (*psz == 0 || *pEnd != 0 || n < 0)
        Usage();
    return n;
}

} // namespace

int main(int argc, char* argv[])
{
    int nJobs = 6;
    const char* pszOut = nullptr;
    const char* pszPairs = nullptr;
    Work work;
    work.nCount = 1LL << 30;
    for (int i = 1; i < argc; i++) {
        std::string strArg = argv[i];
        if (strArg == "--jobs" && i + 1 < argc) {
            nJobs = static_cast<int>(std::clamp<long long>(Number(argv[++i]), 1, 64));
        } else if (strArg == "--out" && i + 1 < argc) {
            pszOut = argv[++i];
        } else if (strArg == "--r1" && i + 2 < argc) {
            long long nFrom = Number(argv[++i]);
            long long nTo = std::min<long long>(Number(argv[++i]), 0x8000);
            if (nFrom >= nTo)
                Usage();
            work.eKind = Work::kAllPairs;
            work.nFirst = nFrom;
            work.nCount = (nTo - nFrom) << 15;
        } else if (strArg == "--pairs" && i + 1 < argc) {
            pszPairs = argv[++i];
        } else if (strArg == "--seeds" && i + 2 < argc) {
            long long nFrom = Number(argv[++i]);
            long long nTo = std::min<long long>(Number(argv[++i]), 1LL << 32);
            if (nFrom >= nTo)
                Usage();
            work.eKind = Work::kSeeds;
            work.nFirst = nFrom;
            work.nCount = nTo - nFrom;
        } else {
            Usage();
        }
    }
    if (pszPairs) {
        work.vecPairs = ReadPairs(pszPairs);
        std::sort(work.vecPairs.begin(), work.vecPairs.end());
        if (work.eKind != Work::kSeeds) {
            work.eKind = Work::kListedPairs;
            work.nCount = static_cast<long long>(work.vecPairs.size());
        }
    }

    auto tStart = std::chrono::steady_clock::now();
    std::fflush(nullptr);
    std::vector<int> vecFds;
    std::vector<pid_t> vecPids;
    for (int nWorker = 0; nWorker < nJobs; nWorker++) {
        int afd[2];
        if (pipe(afd) != 0)
            Fail("pipe failed");
        pid_t pid = fork();
        if (pid < 0)
            Fail("fork failed");
        if (pid == 0) {
            close(afd[0]);
            RunWorker(work, nWorker, nJobs, afd[1]);
            close(afd[1]);
            std::fflush(nullptr);
            _exit(0);
        }
        close(afd[1]);
        vecFds.push_back(afd[0]);
        vecPids.push_back(pid);
    }

    // Each worker writes only when it has finished, so reading the pipes one
    // after the other lets every worker run to its end.
    std::vector<std::string> vecFailures;
    std::map<int, std::string> mapConditions;
    long long nRun = 0;
    long long nPasses = 0;
    for (int fd : vecFds) {
        std::string strIn;
        char achBuf[65536];
        ssize_t n;
        while ((n = read(fd, achBuf, sizeof(achBuf))) > 0)
            strIn.append(achBuf, static_cast<size_t>(n));
        close(fd);
        size_t nPos = 0;
        while (nPos < strIn.size()) {
            size_t nEnd = strIn.find('\n', nPos);
            std::string strLine = strIn.substr(nPos, nEnd - nPos);
            nPos = nEnd + 1;
            if (strLine.compare(0, 2, "F ") == 0) {
                vecFailures.push_back(strLine.substr(2));
            } else if (strLine.compare(0, 2, "C ") == 0) {
                size_t nSpace = strLine.find(' ', 2);
                mapConditions.emplace(std::atoi(strLine.c_str() + 2), strLine.substr(nSpace + 1));
            } else if (strLine.compare(0, 2, "N ") == 0) {
                char* pEnd;
                nRun += std::strtoll(strLine.c_str() + 2, &pEnd, 10);
                nPasses += std::strtoll(pEnd, nullptr, 10);
            }
        }
    }
    bool bWorkersOk = true;
    for (pid_t pid : vecPids) {
        int nStatus;
        if (waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
            bWorkersOk = false;
    }
    double dSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    if (dSec >= 10)
        std::fprintf(stderr, "\r           \r");
    if (!bWorkersOk || nRun != work.nCount)
        Fail("a worker did not finish its share");

    // Sorted by the numbers of the line: seed (or r1), then r1 or r2, ...
    auto key = [](const std::string& str) {
        std::vector<long long> vec;
        const char* p = str.c_str();
        char* pEnd;
        for (int i = 0; i < 3; i++, p = pEnd)
            vec.push_back(std::strtoll(p, &pEnd, 10));
        return vec;
    };
    std::sort(vecFailures.begin(), vecFailures.end(),
              [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    if (pszOut) {
        FILE* pFile = std::fopen(pszOut, "w");
        if (!pFile)
            Fail("cannot write the list of failures");
        for (const std::string& str : vecFailures)
            std::fprintf(pFile, "%s\n", str.c_str());
        std::fclose(pFile);
    }

    // Counts per check: how many of the failing items fail each line.
    std::map<int, long long> mapCounts;
    for (const std::string& str : vecFailures) {
        size_t nLines = str.rfind(' ') + 1;
        const char* p = str.c_str() + nLines;
        char* pEnd;
        do {
            mapCounts[static_cast<int>(std::strtol(p, &pEnd, 10))]++;
            p = pEnd + 1;
        } while (*pEnd == ',');
    }
    if (work.eKind == Work::kSeeds)
        std::printf("%lld seeds, %lld of them run, %zu with a failed check, %.1f s on %d processes\n", nRun,
                    nPasses, vecFailures.size(), dSec, nJobs);
    else
        std::printf("%lld pairs run, %zu with a failed check, %.1f s on %d processes\n", nPasses,
                    vecFailures.size(), dSec, nJobs);
    for (const auto& count : mapCounts)
        std::printf("  line %4d: %8lld  %s\n", count.first, count.second, mapConditions[count.first].c_str());
    return vecFailures.empty() ? 0 : 1;
}

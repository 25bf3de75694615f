// The per-thread cache of released character blocks behind AllocStrMem and
// FreeStrMem: what reaches the global heap and what the cache keeps.
//
// This binary replaces the global operator new and operator delete with
// malloc/free based ones that count, so it holds only the tests that need
// that. The counts are atomic: several tests run threads.
//  - A released block of up to 256 bytes is handed out again for the same
//    size, and only for it; larger blocks always go to the heap.
//  - The cache keeps a bounded number of blocks of each size.
//  - The arithmetic and the text form take nothing from the heap once the
//    cache holds what they release.
//  - A thread's cache goes back to the heap when the thread ends, also the
//    blocks released by its thread_local numbers after that.
// With AddressSanitizer the cache is off (a recycled block would hide a use
// after free): there every release reaches the heap, which is checked instead.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "tvdcndf.h"

#if defined(__SANITIZE_ADDRESS__)
#define TV_TEST_CACHE_ON 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_TEST_CACHE_ON 0
#endif
#endif
#ifndef TV_TEST_CACHE_ON
#define TV_TEST_CACHE_ON 1
#endif

namespace {
std::atomic<long> g_nNews{0};
std::atomic<long> g_nDeletes{0};

struct HeapCount {
    long nNews0 = g_nNews.load();
    long nDeletes0 = g_nDeletes.load();
    long News() const { return g_nNews.load() - nNews0; }
    long Deletes() const { return g_nDeletes.load() - nDeletes0; }
};
} // namespace

void* operator new(size_t nSiz)
{
    void* p = std::malloc(nSiz ? nSiz : 1);
    if (!p)
        throw std::bad_alloc();
    g_nNews.fetch_add(1);
    return p;
}
void* operator new[](size_t nSiz)
{
    return ::operator new(nSiz);
}
void operator delete(void* p) noexcept
{
    if (p)
        g_nDeletes.fetch_add(1);
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    if (p)
        g_nDeletes.fetch_add(1);
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    if (p)
        g_nDeletes.fetch_add(1);
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    if (p)
        g_nDeletes.fetch_add(1);
    std::free(p);
}

TEST(BlockCache, AReleasedBlockServesTheSameSizeOnly)
{
    UINT nActual = 0;
    void* p = AllocStrMem(96, &nActual);
    EXPECT_EQ(nActual, 96u);
    FreeStrMem(p, 96);

    HeapCount count;
    void* q = AllocStrMem(96, &nActual);
    EXPECT_EQ(nActual, 96u);
    void* r = AllocStrMem(112, &nActual);
    EXPECT_EQ(nActual, 112u);
    EXPECT_NE(r, q);
#if TV_TEST_CACHE_ON
    EXPECT_EQ(q, p);
    EXPECT_EQ(count.News(), 1); // the 112-byte block only
#else
    EXPECT_EQ(count.News(), 2);
#endif
    FreeStrMem(q, 96);
    FreeStrMem(r, 112);
#if TV_TEST_CACHE_ON
    EXPECT_EQ(count.Deletes(), 0);
#else
    EXPECT_EQ(count.Deletes(), 2);
#endif
}

TEST(BlockCache, BlocksAbove256BytesGoToTheHeap)
{
    for (UINT nSiz : {272u, 1024u}) {
        HeapCount count;
        UINT nActual = 0;
        void* p = AllocStrMem(nSiz, &nActual);
        EXPECT_EQ(nActual, nSiz);
        FreeStrMem(p, nSiz);
        EXPECT_EQ(count.News(), 1) << nSiz;
        EXPECT_EQ(count.Deletes(), 1) << nSiz;
    }
}

// The cache keeps a few dozen blocks of a size (32); the rest of a burst of
// releases goes back to the heap, and a second burst takes them again.
TEST(BlockCache, KeepsABoundedNumberOfBlocksOfEachSize)
{
    constexpr int kBurst = 200;
    for (UINT nSiz : {48u, 256u}) {
        std::vector<void*> apBlocks;
        apBlocks.reserve(kBurst);
        HeapCount count;
        UINT nActual = 0;
        for (int i = 0; i < kBurst; ++i)
            apBlocks.push_back(AllocStrMem(nSiz, &nActual));
        for (void* p : apBlocks)
            FreeStrMem(p, nSiz);
        long nKept = count.News() - count.Deletes();
#if TV_TEST_CACHE_ON
        EXPECT_GE(nKept, 16) << nSiz;
        EXPECT_LE(nKept, 64) << nSiz;
#else
        EXPECT_EQ(nKept, 0) << nSiz;
#endif
        HeapCount again;
        apBlocks.clear(); // keeps its capacity
        for (int i = 0; i < kBurst; ++i)
            apBlocks.push_back(AllocStrMem(nSiz, &nActual));
        EXPECT_EQ(again.News(), kBurst - nKept) << nSiz;
        for (void* p : apBlocks)
            FreeStrMem(p, nSiz);
    }
}

// Once the cache holds the blocks that an operation releases, the operation
// takes nothing from the heap: the result's block comes from the cache.
TEST(BlockCache, ArithmeticAndTextTakeNothingFromTheHeapInTheSteadyState)
{
    for (int nLen : {38, 100}) {
        clsNumDbFld a(nLen, 8), b(nLen, 8), x(nLen, 8);
        a = "-12345678901234567890.12345678";
        b = "987654321.87654321";
        auto run = [&] {
            clsNumDbFld r1 = a + b;
            clsNumDbFld r2 = a - b;
            clsNumDbFld r3 = b * b;
            clsNumDbFld r4 = a / b;
            clsNumDbFld r5 = a % b;
            x = a;
            x += b;
            x -= b;
            clsStrPlus s = a.GetText();
            return r1 == "-12345678900246913568.24691357" && r2 == "-12345678902222222211.99999999" &&
                   r3 == "975461059521414419.56774882" && r4 == "-12499999876.2500001" &&
                   r5 == "-246913677.81481482" && x.Compare(a) == 0 && s.GetLength() == 30;
        };
        ASSERT_TRUE(run()) << nLen;
        HeapCount count;
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(run()) << nLen;
#if TV_TEST_CACHE_ON
        EXPECT_EQ(count.News(), 0) << nLen;
#else
        EXPECT_GE(count.News(), 100 * 6L) << nLen;
#endif
    }
}

// Blocks cached by a thread go back to the heap when it ends: every block the
// thread took is released, also those its thread_local number releases after
// the cache was emptied.
TEST(BlockCache, AThreadsBlocksReturnToTheHeapWhenItEnds)
{
    HeapCount count;
    std::thread t([] {
        thread_local clsNumDbFld numKept("1.5"); // released at the thread's end
        std::vector<void*> apBlocks;
        UINT nActual = 0;
        for (UINT nSiz = 16; nSiz <= 256; nSiz += 16)
            for (int i = 0; i < 10; ++i)
                apBlocks.push_back(AllocStrMem(nSiz, &nActual));
        for (size_t i = 0; i < apBlocks.size(); ++i)
            FreeStrMem(apBlocks[i], static_cast<UINT>(16 + (i / 10) * 16));
        clsNumDbFld sum = numKept + numKept;
        EXPECT_EQ(sum, 3);
    });
    t.join();
    EXPECT_GT(count.News(), 16 * 10);
    EXPECT_EQ(count.Deletes(), count.News());
}

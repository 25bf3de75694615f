// The memory of the character blocks: AllocStrMem and FreeStrMem, with the
// per-thread cache of released blocks behind them.
//
// A number allocates a block for every new value it holds (a result of an
// operator is a new number), so the blocks of a few sizes are taken and given
// back all the time. Each thread keeps the blocks it released, up to
// kCachePerSize of each size up to kCacheMaxSize bytes, in free lists of its
// own and hands them out again before it asks the global heap. Being per
// thread, the cache needs no lock, and distinct numbers on distinct threads
// stay independent; a block may be released on another thread than the one
// that took it (both heaps are the global one). When its thread ends the
// cache returns every block it holds to the global heap, and after that the
// thread's releases go straight to the heap.
#include "tvncstrb.h"

#include <cstddef>
#include <new>

#if !defined(TV_BLOCK_CACHE)
#if defined(__SANITIZE_ADDRESS__)
#define TV_BLOCK_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_BLOCK_CACHE 0
#endif
#endif
#endif
#if !defined(TV_BLOCK_CACHE)
#define TV_BLOCK_CACHE 1
#endif

namespace {

// The global heap, sized where the compiler offers a sized release.
void* HeapAlloc(UINT nSiz)
{
    return ::operator new(nSiz);
}

void HeapFree(void* p, UINT nSiz)
{
#if defined(__cpp_sized_deallocation)
    ::operator delete(p, static_cast<size_t>(nSiz));
#else
    (void)nSiz;
    ::operator delete(p);
#endif
}

#if TV_BLOCK_CACHE

constexpr UINT kCacheMaxSize = 256; // the largest block size kept
constexpr UINT kCacheSizes = kCacheMaxSize / 16;
constexpr unsigned kCachePerSize = 32; // blocks kept of each size

// A released block in a free list: its first bytes link to the next one.
struct FreeBlock {
    FreeBlock* pNext;
};

// The free lists of one thread. Trivial and zero-initialised, so that reaching
// it costs no check of its own; the thread's clean-up is registered apart
// (ThreadCacheDrain), when the first block is released. A list takes a block
// while its room is not 0: the room is 0 until the clean-up is registered
// (EnableCache), then kCachePerSize less the blocks held, and 0 again once
// the thread is ending, so that a release asks one question.
struct ThreadCache {
    FreeBlock* apHead[kCacheSizes]; // by size: 16, 32, ..., 256 bytes
    unsigned char anRoom[kCacheSizes];
    bool bDrainRegistered; // ThreadCacheDrain is set up (and stays so after the drain)
};

thread_local ThreadCache t_cache;

// Empties the thread's cache into the global heap when the thread ends.
struct ThreadCacheDrain {
    ~ThreadCacheDrain()
    {
        ThreadCache& c = t_cache;
        for (UINT i = 0; i < kCacheSizes; ++i) {
            FreeBlock* p = c.apHead[i];
            while (p) {
                FreeBlock* pNext = p->pNext;
                HeapFree(p, (i + 1) * 16);
                p = pNext;
            }
            c.apHead[i] = nullptr;
            c.anRoom[i] = 0;
        }
    }
};

// The first release on a thread constructs t_drain, which registers its
// destructor for the thread's end, and opens the lists. Kept out of line: it
// runs once a thread. After the drain bDrainRegistered stays set and every
// room 0, so the lists take no block again. Gives true: the lists are open.
__attribute__((noinline)) bool EnableCache()
{
    ThreadCache& c = t_cache;
    static thread_local ThreadCacheDrain t_drain;
    c.bDrainRegistered = true;
    for (UINT i = 0; i < kCacheSizes; ++i)
        c.anRoom[i] = kCachePerSize;
    return true;
}

#endif // TV_BLOCK_CACHE

} // namespace

void* AllocStrMem(UINT nSiz, UINT* pnActualAllocSiz)
{
    *pnActualAllocSiz = nSiz;
#if TV_BLOCK_CACHE
    if (nSiz <= kCacheMaxSize) {
        // clang-format off
        TV_ASSERT(nSiz >= 16 && nSiz % 16 == 0);
        // clang-format on
        ThreadCache& c = t_cache;
        UINT i = nSiz / 16 - 1;
        if (FreeBlock* p = c.apHead[i]) {
            c.apHead[i] = p->pNext;
            ++c.anRoom[i];
            return p;
        }
    }
#endif
    return HeapAlloc(nSiz);
}

void FreeStrMem(void* p, UINT nSiz)
{
#if TV_BLOCK_CACHE
    if (nSiz <= kCacheMaxSize) {
        ThreadCache& c = t_cache;
        UINT i = nSiz / 16 - 1;
        if (c.anRoom[i] != 0 || (!c.bDrainRegistered && EnableCache())) {
            FreeBlock* pBlock = static_cast<FreeBlock*>(p);
            pBlock->pNext = c.apHead[i];
            c.apHead[i] = pBlock;
            --c.anRoom[i];
            return;
        }
    }
#endif
    HeapFree(p, nSiz);
}

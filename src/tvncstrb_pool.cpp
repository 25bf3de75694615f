// The fixed-size block pool: elements of 32, 64, 128 and 256 bytes, in blocks
// of 16, with a free list per size, and PoolAllocFree over them. Nothing else
// in the library uses it. See tvncstrb.h for the contracts.
#include "tvncstrb.h"

#include <cstring>
#include <new>

namespace {
const int nElemsPerBlock = 16;

void* GetLink(void* pElem)
{
    void* pNext;
    std::memcpy(&pNext, pElem, sizeof(pNext));
    return pNext;
}

void SetLink(void* pElem, void* pNext)
{
    std::memcpy(pElem, &pNext, sizeof(pNext));
}
} // namespace

clsPoolBlock::clsPoolBlock(int nElemSiz)
    : m_ptrNext(nullptr), m_ptrElems(new unsigned char[static_cast<size_t>(nElemsPerBlock * nElemSiz)])
{
    // Chain the elements in address order: element k links to element k + 1.
    void* pNext = nullptr;
    for (int k = nElemsPerBlock - 1; k >= 0; --k) {
        unsigned char* pElem = m_ptrElems + static_cast<size_t>(k * nElemSiz);
        SetLink(pElem, pNext);
        pNext = pElem;
    }
}

clsPoolBlock::~clsPoolBlock()
{
    delete[] m_ptrElems;
}

clsFixedPool::clsFixedPool(int nElemSiz) : m_nElemSiz(nElemSiz), m_ptrFree(nullptr), m_ptrBlocks(nullptr)
{
    InitLock();
}

clsFixedPool::~clsFixedPool()
{
    Lock();
    while (m_ptrBlocks) {
        clsPoolBlock* ptrNext = m_ptrBlocks->m_ptrNext;
        delete m_ptrBlocks;
        m_ptrBlocks = ptrNext;
    }
    Unlock();
    TermLock();
}

void* clsFixedPool::Alloc()
{
    Lock();
    if (!m_ptrFree) {
        clsPoolBlock* ptrBlock = new clsPoolBlock(m_nElemSiz);
        ptrBlock->m_ptrNext = m_ptrBlocks;
        m_ptrBlocks = ptrBlock;
        m_ptrFree = ptrBlock->m_ptrElems;
    }
    void* pElem = m_ptrFree;
    m_ptrFree = GetLink(pElem);
    Unlock();
    return pElem;
}

void clsFixedPool::Free(void* p)
{
    Lock();
    SetLink(p, m_ptrFree);
    m_ptrFree = p;
    Unlock();
}

void PoolAllocFree(int bAlloc, UINT nSiz, void** pp, UINT* pnActualAllocSiz)
{
    // Releasing a null pointer does nothing, at every size, as free(NULL)
    // does; it returns before a pool is looked up, so it builds none.
    if (!bAlloc && *pp == nullptr)
        return;
    // Each pool is built on the first call of its size class, allocating or
    // releasing, and destroyed at normal exit.
    clsFixedPool* ptrPool = nullptr;
    if (nSiz <= 32) {
        static clsFixedPool pool32(32);
        ptrPool = &pool32;
    } else if (nSiz <= 64) {
        static clsFixedPool pool64(64);
        ptrPool = &pool64;
    } else if (nSiz <= 128) {
        static clsFixedPool pool128(128);
        ptrPool = &pool128;
    } else if (nSiz <= 256) {
        static clsFixedPool pool256(256);
        ptrPool = &pool256;
    }
    if (bAlloc) {
        if (ptrPool) {
            *pp = ptrPool->Alloc();
            *pnActualAllocSiz = static_cast<UINT>(ptrPool->m_nElemSiz);
        } else {
            *pp = ::operator new(nSiz);
            *pnActualAllocSiz = nSiz;
        }
    } else {
        if (ptrPool)
            ptrPool->Free(*pp);
        else
            ::operator delete(*pp);
    }
}

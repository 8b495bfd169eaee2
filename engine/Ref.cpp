#include "engine/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {
// Every thread's live counter, kept for the life of the process (a thread
// that ended may have made objects that still live): a list that nothing
// destroys, so the counters stay reachable to the end.
std::mutex g_countersLock;

#if defined(__SANITIZE_ADDRESS__)
#define MJ_REF_FREE_LISTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MJ_REF_FREE_LISTS 0
#endif
#endif
#ifndef MJ_REF_FREE_LISTS
#define MJ_REF_FREE_LISTS 1
#endif

// Every block starts with a header that names its size class, so any form of
// delete finds its list. Blocks of one class are kGrain * (class + 1) bytes of
// object; bigger objects go to the general heap (class kHeap).
constexpr std::size_t kGrain = 16;
constexpr std::size_t kHeader = 16;   // keeps the object 16-byte aligned
constexpr std::size_t kClasses = 64;  // objects up to 1 KiB
constexpr std::size_t kHeap = kClasses;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Per thread: a block freed on another thread joins that thread's list.
// Slabs are kept for the life of the process.
struct FreeLists {
    FreeBlock* head[kClasses];
    char* carve;
    std::size_t left;
};
thread_local FreeLists t_lists;

void* fromHeap(std::size_t size) noexcept {
    void* raw = std::malloc(kHeader + size);
    if (!raw) return nullptr;
    *static_cast<std::size_t*>(raw) = kHeap;
    return static_cast<char*>(raw) + kHeader;
}

void* allocate(std::size_t size) noexcept {
    if (!MJ_REF_FREE_LISTS || size == 0 || size > kClasses * kGrain) return fromHeap(size);
    const std::size_t cls = (size - 1) / kGrain;
    FreeLists& lists = t_lists;
    char* block;
    if (FreeBlock* b = lists.head[cls]) {
        lists.head[cls] = b->next;
        // The next block of the list lies anywhere in the slabs: ask for it now,
        // so the next object of this size finds its link at hand.
        if (b->next) __builtin_prefetch(b->next);
        block = reinterpret_cast<char*>(b);
    } else {
        const std::size_t bytes = kHeader + (cls + 1) * kGrain;
        if (lists.left < bytes) {
            void* slab = std::malloc(kSlab);
            if (!slab) return nullptr;
            lists.carve = static_cast<char*>(slab);
            lists.left = kSlab;
        }
        block = lists.carve;
        lists.carve += bytes;
        lists.left -= bytes;
    }
    *reinterpret_cast<std::size_t*>(block) = cls;
    return block + kHeader;
}

void deallocate(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    const std::size_t cls = *reinterpret_cast<std::size_t*>(block);
    if (cls == kHeap) {
        std::free(block);
        return;
    }
    FreeLists& lists = t_lists;
    auto* b = reinterpret_cast<FreeBlock*>(block);
    b->next = lists.head[cls];
    lists.head[cls] = b;
}
}  // namespace

void* Ref::operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }

void Ref::operator delete(void* p) noexcept { deallocate(p); }

void Ref::operator delete(void* p, const std::nothrow_t&) noexcept { deallocate(p); }

Ref::LiveCounter* Ref::LiveCounter::all = nullptr;

Ref::LiveCounter* Ref::registerLiveCounter() {
    auto* counter = new LiveCounter;
    std::lock_guard<std::mutex> hold(g_countersLock);
    counter->next = LiveCounter::all;
    LiveCounter::all = counter;
    return counter;
}

long Ref::liveCount() {
    std::lock_guard<std::mutex> hold(g_countersLock);
    long sum = 0;
    for (const LiveCounter* c = LiveCounter::all; c; c = c->next) sum += c->value.load(std::memory_order_relaxed);
    return sum;
}

void AutoreleasePool::drain() {
    // The two lists trade places and keep their capacity, so a frame that makes
    // as many objects as the last one allocates nothing here.
    std::vector<Ref*> batch;
    // How many objects ahead a drain asks for the memory of the count it drops.
    constexpr size_t kPrefetchAhead = 8;
    while (!objects_.empty()) {
        batch.swap(objects_);
        const size_t n = batch.size();
        for (size_t i = 0; i < n; ++i) {
            // A pooled object is alive until its own release here, so the one
            // asked for ahead is still there (and a prefetch never faults).
            if (i + kPrefetchAhead < n) __builtin_prefetch(batch[i + kPrefetchAhead]);
            batch[i]->release();
        }
        batch.clear();
    }
    if (batch.capacity() > objects_.capacity()) batch.swap(objects_);
}

bool AutoreleasePool::contains(const Ref* r) const {
    return std::find(objects_.begin(), objects_.end(), r) != objects_.end();
}

}  // namespace engine

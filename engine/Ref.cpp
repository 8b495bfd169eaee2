#include "engine/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

long Ref::liveCount() { return g_live.load(); }

void Ref::retain() { ++refCount_; }

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // The two lists trade places and keep their capacity, so a frame that makes
    // as many objects as the last one allocates nothing here.
    std::vector<Ref*> batch;
    while (!objects_.empty()) {
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
        batch.clear();
    }
    if (batch.capacity() > objects_.capacity()) batch.swap(objects_);
}

bool AutoreleasePool::contains(const Ref* r) const {
    return std::find(objects_.begin(), objects_.end(), r) != objects_.end();
}

}  // namespace engine

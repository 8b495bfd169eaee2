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
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* r) const {
    return std::find(objects_.begin(), objects_.end(), r) != objects_.end();
}

}  // namespace engine

#pragma once
// Reference counting shared by every engine object. The count starts at 1;
// a release to 0 deletes the object. autorelease() hands one reference to the
// pool, which the director drains at the end of every step.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static long liveCount();

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    // Releases every pooled object once. Objects autoreleased while draining
    // are released in the same call.
    void drain();
    bool contains(const Ref* r) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Convenience for tests and code outside a director step.
inline void drainPool() { AutoreleasePool::instance().drain(); }

// Two-phase creation helper: T must have a default constructor and bool init(args...).
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (obj && obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine

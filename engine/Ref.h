#pragma once
// Reference counting shared by every engine object. The count starts at 1;
// a release to 0 deletes the object. autorelease() hands one reference to the
// pool, which the director drains at the end of every step.
#include <atomic>
#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() { liveCounter().add(-1); }

    // In the header: the engine retains and releases on every walk and step.
    void retain() { ++refCount_; }
    void release() {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    inline Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static long liveCount();

    // Engine objects are made and dropped by the hundred per frame (nodes,
    // actions): they come from per-thread free lists of a few sizes, which the
    // general heap handles poorly in such bursts. Builds with AddressSanitizer use
    // the general heap, so its checks see every object.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;

protected:
    Ref() { liveCounter().add(1); }

private:
    // The live count is kept per thread (objects are made and dropped on the
    // thread that runs the engine, without a locked instruction each time);
    // liveCount() adds up the counters of every thread that ever made or
    // dropped one. Only its own thread writes a counter.
    struct LiveCounter {
        std::atomic<long> value{0};
        LiveCounter* next = nullptr;  // the counter of the thread registered before
        static LiveCounter* all;      // the last registered
        void add(long d) { value.store(value.load(std::memory_order_relaxed) + d, std::memory_order_relaxed); }
    };
    static LiveCounter* registerLiveCounter();
    static LiveCounter& liveCounter() {
        static thread_local LiveCounter* mine = nullptr;
        if (!mine) mine = registerLiveCounter();
        return *mine;
    }

    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance() {
        static AutoreleasePool pool;
        return pool;
    }
    void add(Ref* r) { objects_.push_back(r); }
    // Releases every pooled object once. Objects autoreleased while draining
    // are released in the same call.
    void drain();
    bool contains(const Ref* r) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

inline Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

// Convenience for tests and code outside a director step.
inline void drainPool() { AutoreleasePool::instance().drain(); }

// Two-phase creation: a default-constructed T, then its initialiser; autoreleased
// when that answers true, else deleted (null).
//   createObject<Layer>()                                   T::init()
//   createObject<Skeleton>(file, atlas, scale)              T::init(file, atlas, scale)
//   createObject<Sprite>(&Sprite::initWithFile, file)       a named initialiser
namespace detail {
template <class T, class InitFn>
T* createInitialised(InitFn&& initialise) {
    T* obj = new (std::nothrow) T();
    if (obj && initialise(*obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}
}  // namespace detail

template <class T, class Init, class... Args>
auto createObject(Init init, Args&&... args) -> std::enable_if_t<std::is_member_function_pointer_v<Init>, T*> {
    return detail::createInitialised<T>([&](T& obj) { return (obj.*init)(std::forward<Args>(args)...); });
}

template <class T, class... Args>
auto createObject(Args&&... args) -> decltype(std::declval<T&>().init(std::forward<Args>(args)...), (T*)nullptr) {
    return detail::createInitialised<T>([&](T& obj) { return obj.init(std::forward<Args>(args)...); });
}

}  // namespace engine

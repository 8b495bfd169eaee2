#pragma once
// Counts the calls of the global operator new in the program that includes this
// header (one benchmark program, one file: include it there only). A benchmark
// reads allocations() before and after what it measures.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline unsigned long& allocationCounter() {
    static unsigned long n = 0;
    return n;
}
inline unsigned long allocations() { return allocationCounter(); }
}  // namespace benchsupport

// The replacements pair malloc with free; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++benchsupport::allocationCounter();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

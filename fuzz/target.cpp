// One libFuzzer program: the entry named by MJ_FUZZ_TARGET.
#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

namespace {
// Set once before the first input; libFuzzer's input callback then uses it without a null check.
const fuzz::Entry* g_entry = nullptr;
}

// An unknown entry name aborts here, so no input runs without an entry.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    g_entry = fuzz::findEntry(MJ_FUZZ_TARGET);
    if (!g_entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", MJ_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_entry->run(data, size);
    return 0;
}

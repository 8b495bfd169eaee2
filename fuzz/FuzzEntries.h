#pragma once
// The loaders of the game as fuzz entry points: each takes arbitrary bytes the
// way the game would meet them (a level file, a saved board in the store, the
// store's own files, a layout, a text table, an integer list, the merge orders'
// saved text) and runs the code that reads them, then checks what the reader
// promises about its result (an abort on a broken promise, so the fuzzer reports
// it).
//
// One table serves both the libFuzzer programs (one per entry) and the replay
// of the seed corpora that runs as a normal test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Entry {
    const char* name;  // also the corpus folder: fuzz/corpus/<name>/
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Entry>& entries();
const Entry* findEntry(const std::string& name);

// Once per process before the first run: a fresh engine on the asset tree
// ($MJ_ASSETS, else the build's), a view, the texts and a running scene.
void prepare();
// After the last run: the engine let go of everything it holds (caches, the
// scene), so a leak check at exit sees only real leaks.
void finish();

// ---- shared by the entries (FuzzEntries.cpp)
// Reports a broken promise and aborts, so the fuzzer keeps the input.
[[noreturn]] void broken(const char* promise);
// A fresh engine on the asset tree and the given profile folder (empty: memory
// only), with a view, the texts and a running empty scene.
void freshEngine(const std::string& profileDir);
// The entries' own profile folder, and removing every file in it.
const std::string& storeDir();
void removeStoreFiles();

// The stored-state entry (StoredStateEntry.cpp).
void storedState(const uint8_t* data, size_t size);

}  // namespace fuzz

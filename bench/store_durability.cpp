// What durability costs the key-value store on this machine's disk: one durable
// set (a journal record appended and synced, what every purchase pays before the
// Java side hears of it) and one whole-file write of a profile of 300 values (what
// a frame that changed something pays). The aim: a durable set well under 1 ms,
// so a burst of purchases never stalls the Java side's thread.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

struct Profile {
    std::string dir;
    Profile() {
        char tmpl[] = "/tmp/mj_bench_store_XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "";
        KeyValueStore& kv = KeyValueStore::instance();
        kv.reset(dir);
        for (int i = 0; i < 300; ++i) kv.setString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
        kv.flush();
    }
    ~Profile() {
        KeyValueStore::instance().reset("");
        std::filesystem::remove_all(dir);
    }
};

void BM_DurableSet(benchmark::State& state) {
    Profile profile;
    KeyValueStore& kv = KeyValueStore::instance();
    for (auto _ : state) benchmark::DoNotOptimize(kv.addIntDurable("item_bought3", 1));
}
BENCHMARK(BM_DurableSet)->Unit(benchmark::kMicrosecond);

void BM_FileWrite(benchmark::State& state) {
    Profile profile;
    KeyValueStore& kv = KeyValueStore::instance();
    int32_t n = 0;
    for (auto _ : state) {
        kv.setInt("value", ++n);
        benchmark::DoNotOptimize(kv.flush());
    }
}
BENCHMARK(BM_FileWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

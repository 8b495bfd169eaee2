// Runs every seed of fuzz/corpus/<entry>/ through its fuzz entry, as the fuzzer
// would, without libFuzzer: a crash, a sanitizer report or a broken promise fails.
//   fuzz_replay CORPUS_DIR
//   fuzz_replay --list      (the entries' names, one a line)
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzEntries.h"

namespace {

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_replay CORPUS_DIR | --list\n");
        return 2;
    }
    if (std::string(argv[1]) == "--list") {
        for (const fuzz::Entry& entry : fuzz::entries()) std::printf("%s\n", entry.name);
        return 0;
    }
    fuzz::prepare();
    int status = 0;
    for (const fuzz::Entry& entry : fuzz::entries()) {
        const std::vector<std::string> seeds = filesIn(std::string(argv[1]) + "/" + entry.name);
        if (seeds.empty()) {
            std::fprintf(stderr, "%s: no seeds in %s/%s\n", entry.name, argv[1], entry.name);
            status = 1;
        }
        for (const std::string& path : seeds) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            entry.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        std::printf("%s: %zu seeds\n", entry.name, seeds.size());
    }
    fuzz::finish();
    return status;
}

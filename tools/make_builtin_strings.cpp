// make_builtin_strings SOURCE OUTPUT
// Turns the readable built-in string table (SOURCE) into the C++ source OUTPUT
// holding the scrambled table. Writes nothing when the source has errors.
#include <cstdio>
#include <filesystem>
#include <string>

#include "builders/BuiltinStrings.h"
#include "builders/FileIo.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_builtin_strings SOURCE OUTPUT\n");
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outputPath = argv[2];

    std::string source;
    if (!assetbuild::readWholeFile(sourcePath, source)) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", sourcePath.c_str());
        return 1;
    }
    const assetbuild::BuiltinStringsParse parsed = assetbuild::parseBuiltinStrings(source, sourcePath);
    if (!parsed.errors.empty()) {
        for (const std::string& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    const std::string name = std::filesystem::path(sourcePath).filename().string();
    const std::string cpp = assetbuild::builtinTableCpp(assetbuild::scrambleBuiltinTable(parsed.table), name);
    std::string error;
    if (!assetbuild::writeFileAtomically(outputPath, cpp, error)) {
        std::fprintf(stderr, "make_builtin_strings: error: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

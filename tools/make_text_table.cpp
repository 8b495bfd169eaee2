// make_text_table [--language-table] SOURCE OUTPUT
// Turns a readable text table (SOURCE) into the scrambled file OUTPUT that the
// game reads. With --language-table the source is the main language table and
// its text ids must lie below assetfmt::kMainTextRows; a per-feature table takes
// ids below 10000 (a guard against a typo that would make a huge file).
// Writes nothing when the source has errors.
#include <cstdio>
#include <string>

#include "AssetFormat.h"
#include "builders/FileIo.h"
#include "builders/TextTable.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: make_text_table [--language-table] SOURCE OUTPUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int maxRows = 10000;
    int arg = 1;
    if (arg < argc && std::string(argv[arg]) == "--language-table") {
        maxRows = assetfmt::kMainTextRows;
        ++arg;
    }
    if (argc - arg != 2) return usage();
    const std::string sourcePath = argv[arg];
    const std::string outputPath = argv[arg + 1];

    std::string source;
    if (!assetbuild::readWholeFile(sourcePath, source)) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", sourcePath.c_str());
        return 1;
    }
    const assetbuild::TextTableParse parsed = assetbuild::parseTextTable(source, sourcePath, maxRows);
    if (!parsed.errors.empty()) {
        for (const std::string& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::string error;
    if (!assetbuild::writeFileAtomically(outputPath, assetbuild::encodeTextTable(parsed.rows), error)) {
        std::fprintf(stderr, "make_text_table: error: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

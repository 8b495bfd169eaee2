#include "builders/BuiltinStrings.h"

#include <cstddef>
#include <cstdio>
#include <map>

#include "AssetFormat.h"
#include "builders/SourceText.h"

namespace assetbuild {

BuiltinStringsParse parseBuiltinStrings(const std::string& source, const std::string& fileName) {
    using namespace assetfmt;
    BuiltinStringsParse result;
    result.table.assign(kBuiltinTableSize, 0);
    std::map<int, int> firstLine;  // entry number -> line that listed it

    for (const SourceLine& line : contentLines(source)) {
        const auto fail = [&](const std::string& message) {
            result.errors.push_back(located(fileName, line.number, message));
        };
        const std::size_t tab = line.text.find('\t');
        if (tab == std::string::npos) {
            fail("expected an entry number, a TAB and the text");
            continue;
        }
        const std::string field = line.text.substr(0, tab);
        const std::string text = line.text.substr(tab + 1);
        int entry = 0;
        if (!parseIndex(field, kBuiltinEntryCount, entry)) {
            fail("bad entry number \"" + field + "\": expected 0 to " + std::to_string(kBuiltinEntryCount - 1));
            continue;
        }
        const auto [it, inserted] = firstLine.emplace(entry, line.number);
        if (!inserted) {
            fail("entry " + std::to_string(entry) + " is listed twice (first on line " + std::to_string(it->second) +
                 ")");
            continue;
        }
        if (text.size() >= static_cast<std::size_t>(kBuiltinEntrySize)) {
            fail("entry " + std::to_string(entry) + " is " + std::to_string(text.size()) + " bytes long; at most " +
                 std::to_string(kBuiltinEntrySize - 1) + " fit");
            continue;
        }
        const std::string problem = textProblem(text);
        if (!problem.empty()) {
            fail("entry " + std::to_string(entry) + ": " + problem);
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(entry) * static_cast<std::size_t>(kBuiltinEntrySize);
        for (std::size_t i = 0; i < text.size(); ++i) result.table[at + i] = static_cast<unsigned char>(text[i]);
    }
    return result;
}

std::vector<unsigned char> scrambleBuiltinTable(std::vector<unsigned char> plain) {
    for (unsigned char& b : plain) b = assetfmt::scrambleBuiltinByte(b);
    return plain;
}

std::string builtinTableCpp(const std::vector<unsigned char>& scrambled, const std::string& sourceName) {
    using namespace assetfmt;
    std::string out;
    out.reserve(scrambled.size() * 5 + 64 * 16);
    out += "// Generated at build time from " + sourceName + " by make_builtin_strings. Do not edit.\n";
    out += "#include \"BuiltinStringTable.h\"\n\n";
    out += "namespace assetfmt {\n\n";
    out += "unsigned char builtinStringTable[kBuiltinTableSize] = {\n";
    char buf[32];
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        if (i % kBuiltinEntrySize == 0) {
            std::snprintf(buf, sizeof buf, "/*%4zu*/", i / kBuiltinEntrySize);
            out += buf;
        }
        std::snprintf(buf, sizeof buf, "%u,", static_cast<unsigned>(scrambled[i]));
        out += buf;
        if (i % kBuiltinEntrySize == kBuiltinEntrySize - 1) out += '\n';
    }
    out += "};\n\n}  // namespace assetfmt\n";
    return out;
}

}  // namespace assetbuild

#pragma once
// Helpers shared by the builders that read our line-based asset sources.
#include <string>
#include <vector>

namespace assetbuild {

// One line of a source file: its number (from 1) and its text without the line end.
struct SourceLine {
    int number = 0;
    std::string text;
};

// Splits a source into the lines that carry content. Drops a UTF-8 byte order
// mark at the very start, the "\r" of "\r\n" line ends, empty lines and comment
// lines (those starting with '#').
std::vector<SourceLine> contentLines(const std::string& source);

// Parses a decimal number made of digits only (no sign, no blanks) that is below
// limit. Returns false, leaving value alone, for anything else.
bool parseIndex(const std::string& field, int limit, int& value);

// Why a text cannot go into an asset: invalid UTF-8 or a control character
// (bytes below 32, which the runtime formats use as separators, and 127).
// Empty when the text is fine.
std::string textProblem(const std::string& text);

// "file:line: error: message", the form editors and IDEs recognise.
std::string located(const std::string& file, int line, const std::string& message);

}  // namespace assetbuild

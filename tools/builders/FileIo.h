#pragma once
// File access of the builders.
#include <string>

namespace assetbuild {

// Reads a whole file. False when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// Writes bytes to path through a temporary file next to it that is renamed over
// path at the end, so an interrupted or failed build never leaves a half-written
// output that looks up to date. Creates missing parent folders. On failure
// returns false with a message in error and leaves path untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace assetbuild

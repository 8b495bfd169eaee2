#pragma once
// The built-in string table as compiled into the program (library
// builtin_strings, generated at build time from assets/strings/builtin.txt).
// It is stored scrambled; start-up applies assetfmt::unscrambleBuiltinByte to
// every byte in place, once per process, before any entry is read. That is why
// the array is not const.
#include "AssetFormat.h"

namespace assetfmt {

extern unsigned char builtinStringTable[kBuiltinTableSize];

}  // namespace assetfmt

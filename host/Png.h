#pragma once
// PNG files through libpng: the screen picture out, picture files of the assets in.
#include <cstdint>
#include <string>
#include <vector>

#include "host/Canvas.h"

namespace host {

// Writes the canvas as an 8-bit RGB PNG. Answers an error message, or empty.
std::string writePng(const std::string& path, const Canvas& canvas);
// Decodes the bytes of a PNG file into straight-alpha RGBA. Answers false (image
// left empty) when they are not a readable PNG.
bool decodePng(const std::vector<uint8_t>& bytes, Image& image);

}  // namespace host

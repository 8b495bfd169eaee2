#pragma once
// Texts in a real font: FreeType renders a text into a coverage mask at a pixel
// size. The font is DejaVu Sans from Debian's fonts-dejavu-core, or the TrueType
// file $MJ_FONT names. Without a usable font texts are left out of the picture
// (one warning), nothing else changes.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/Canvas.h"

namespace host {

class TextRaster {
public:
    static TextRaster& instance();
    ~TextRaster();

    // The text's lines (split on "\n") at pixelSize, each line placed in the
    // mask's width by align (0 left, 0.5 centred, 1 right); line height
    // 1.2 x pixelSize. Kept for later calls with the same arguments; null when
    // there is no font or nothing to draw.
    const AlphaMask* render(const std::string& text, float pixelSize, float align);
    // Width in pixels of the widest line at pixelSize.
    float measure(const std::string& text, float pixelSize);

private:
    TextRaster() = default;
    struct Glyph {
        int left = 0, top = 0, advance = 0;  // pixels; advance rounded
        AlphaMask bitmap;
    };
    bool load();
    const Glyph& glyph(int pixelSize, uint32_t codepoint);
    void setSize(int pixelSize);

    bool tried_ = false;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    int size_ = 0;
    std::map<std::pair<int, uint32_t>, Glyph> glyphs_;
    std::map<std::pair<std::string, int>, std::unique_ptr<AlphaMask>> masks_;
};

// The code points of a UTF-8 text; a bad byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace host

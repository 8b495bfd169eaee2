/*
 * Renders text through FreeType into coverage masks and keeps both single glyphs and finished
 * masks, so a repeated text costs a lookup. measure and render first call load, which opens the
 * font on the first request, then decode the text, split it into lines and add up glyph advances;
 * render goes on to combine the glyph bitmaps in one mask. The face has one current pixel size,
 * which setSize tracks. Face, size and caches are shared without a lock, so calls must not overlap
 * between threads.
 */
#include "host/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace host {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr size_t kMaskCacheLimit = 4096;
constexpr int kMaxPixelSize = 512;

// The list starts with one line, so empty text still gives one, and "a\n" gives two with the
// second empty but taking up height. Dropping "\r" makes Windows line ends count once.
std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back() += c;
    }
    return lines;
}

}  // namespace

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow; a stray continuation byte matches
        // no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, C3 & 1F is 3,
        // and 3 << 6 | 29 gives E9, the letter é.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n >> 6) != 2) ok = false;
            cp = cp << 6 | (n & 0x3f);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the lead byte is skipped, so a good character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out += cp;
        i += size_t(extra) + 1;
    }
    return out;
}

TextRaster& TextRaster::instance() {
    static TextRaster t;
    return t;
}

TextRaster::~TextRaster() {
    // The face goes first because FT_Done_FreeType also frees the faces of its library, which
    // would leave face_ dangling.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool TextRaster::load() {
    if (tried_) return face_ != nullptr;
    // Set before the attempt, so a failed load is not repeated and its warning appears once.
    tried_ = true;
    const char* env = std::getenv("MJ_FONT");
    std::string path = env && *env ? env : kDefaultFont;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::cerr << "mahjong_host: FreeType did not start; texts are left out of the picture\n";
        return false;
    }
    library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::cerr << "mahjong_host: cannot load the font '" << path
                  << "' (package fonts-dejavu-core, or set MJ_FONT); texts are left out of the picture\n";
        return false;
    }
    face_ = face;
    return true;
}

void TextRaster::setSize(int px) {
    if (px == size_) return;
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, FT_UInt(px));
    size_ = px;
}

// Needs a loaded face. The reference stays valid because map entries do not move and glyphs_ is
// never emptied. A character that fails to load is kept as an empty glyph with no advance.
const TextRaster::Glyph& TextRaster::glyph(int px, uint32_t cp) {
    auto key = std::make_pair(px, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    setSize(px);
    FT_Face face = static_cast<FT_Face>(face_);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType gives advances in 64ths of a pixel: 650 becomes 10.
        g.advance = int(std::lround(double(slot->advance.x) / 64.0));
        const FT_Bitmap& bm = slot->bitmap;
        g.bitmap.width = int(bm.width);
        g.bitmap.height = int(bm.rows);
        g.bitmap.data.resize(size_t(bm.width) * bm.rows);
        // Rows in FreeType's bitmap may be padded, so the source steps by pitch while the copy is
        // packed by width.
        for (unsigned r = 0; r < bm.rows; ++r)
            std::copy_n(bm.buffer + long(r) * bm.pitch, bm.width, g.bitmap.data.data() + size_t(r) * bm.width);
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

float TextRaster::measure(const std::string& text, float pixelSize) {
    // Written as a negation so that NaN is refused along with sizes below 1.
    if (!load() || !(pixelSize >= 1)) return 0;
    int px = int(std::lround(std::min(pixelSize, float(kMaxPixelSize))));
    float widest = 0;
    for (const std::u32string& line : splitLines(decodeUtf8(text))) {
        int w = 0;
        for (char32_t c : line) w += glyph(px, c).advance;
        widest = std::max(widest, float(w));
    }
    return widest;
}

const AlphaMask* TextRaster::render(const std::string& text, float pixelSize, float align) {
    if (text.empty() || !load() || !(pixelSize >= 1)) return nullptr;
    int px = int(std::lround(std::min(pixelSize, float(kMaxPixelSize))));
    int alignKey = int(std::lround(std::clamp(align, 0.0f, 1.0f) * 100));
    // alignKey runs from 0 to 100, so it cannot spill into the size part: size 24 centred gives
    // 24050. Alignments that round to the same hundredth share a mask.
    auto key = std::make_pair(text, px * 1000 + alignKey);
    auto found = masks_.find(key);
    if (found != masks_.end()) return found->second.get();
    // Emptying the cache frees every mask handed out before, so a caller must not keep a returned
    // pointer across another render call.
    if (masks_.size() >= kMaskCacheLimit) masks_.clear();

    std::vector<std::u32string> lines = splitLines(decodeUtf8(text));
    std::vector<int> widths;
    int widest = 0;
    for (const std::u32string& line : lines) {
        int w = 0;
        for (char32_t c : line) w += glyph(px, c).advance;
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    // Cached glyphs do not touch the face, which may still be at another size; the metrics below
    // would then belong to that size.
    setSize(px);
    FT_Face face = static_cast<FT_Face>(face_);
    int ascender = int(std::lround(double(face->size->metrics.ascender) / 64.0));
    int descender = int(std::lround(double(face->size->metrics.descender) / 64.0));
    int lineHeight = int(std::lround(1.2 * px));
    int pad = px / 4 + 1;  // room for glyphs that reach past their advance
    auto mask = std::make_unique<AlphaMask>();
    // The mask is wider than measure's result by the padding on both sides, 14 pixels at size 24.
    mask->width = widest + 2 * pad;
    mask->height = lineHeight * int(lines.size());
    mask->data.assign(size_t(mask->width) * size_t(mask->height), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Centres the font's height in the line. At size 20 the line is 24 high; with ascender 18
        // and descender -4 the first baseline is (24 - 22) / 2 + 18 = 19, and the next is 43.
        int baseline = int(i) * lineHeight + (lineHeight - (ascender - descender)) / 2 + ascender;
        int penX = pad + int(std::lround(float(widest - widths[i]) * std::clamp(align, 0.0f, 1.0f)));
        for (char32_t c : lines[i]) {
            const Glyph& g = glyph(px, c);
            for (int r = 0; r < g.bitmap.height; ++r) {
                int y = baseline - g.top + r;
                if (y < 0 || y >= mask->height) continue;
                for (int col = 0; col < g.bitmap.width; ++col) {
                    int x = penX + g.left + col;
                    if (x < 0 || x >= mask->width) continue;
                    uint8_t& d = mask->data[size_t(y) * size_t(mask->width) + size_t(x)];
                    // Taking the larger value keeps a glyph's empty corners from erasing its
                    // neighbour where their boxes overlap.
                    d = std::max(d, g.bitmap.data[size_t(r) * size_t(g.bitmap.width) + size_t(col)]);
                }
            }
            penX += g.advance;
        }
    }
    return masks_.emplace(key, std::move(mask)).first->second.get();
}

}  // namespace host

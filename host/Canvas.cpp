/*
 * Paints rounded boxes, coverage masks and images into a picture held in memory as packed words.
 * Each drawing call takes a transform from local units to pixels, limits itself to the current
 * clip and blends over what is there, so the order of calls decides what lies on top. Transforms
 * without rotation or skew have quicker routes that work by rows and spans; the others map pixel
 * centres back into local space through the inverse. The stored pixels stay opaque throughout,
 * which lets the blending ignore the alpha of the destination. clear() fills the whole picture
 * whatever the clip is.
 */
#include "host/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace host {

namespace {

using engine::Affine;
using engine::Rect;
using engine::Vec2;

// How large the off-diagonal terms of a transform may be for it to count as unturned. At 1e-4, a
// point 1000 units out is misplaced by less than 0.1 pixel.
constexpr float kAxisEpsilon = 1e-4f;

// Pixels are packed R | G << 8 | B << 16 | A << 24, so that their bytes in memory
// are R, G, B, A (pixels() hands them out as such) on a little-endian machine.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the picture's packing assumes little-endian words");

// For example {1, 2, 3, 255} becomes 0xff030201.
uint32_t pack(Rgba c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

// x * y / 255, rounded, for x and y in 0..255.
inline unsigned mul255(unsigned x, unsigned y) {
    // Divides by 255 with shifts alone. For 255 * 128: 32640 + 128 = 32768, plus 128 is 32896, and
    // the last shift gives 128. 255 * 255 gives 255, so full strength is not lost.
    unsigned v = x * y + 128;
    return (v + (v >> 8)) >> 8;
}

// Coverage (0..1) of a pixel whose centre lies sd units outside an edge (negative inside).
inline float coverageOf(float sd) { return std::clamp(0.5f - sd, 0.0f, 1.0f); }

// Signed distance from (x, y) to a rounded box of centre c, half size h, corner radius r.
inline float roundBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // q is measured from the centre of the corner circle. Outside that corner point the length of
    // (ox, oy) counts; further in, the negative larger part does. With half sizes 10 and r = 2, a
    // point 11 right of the centre has qx = 3 and qy = -8, so the result is 3 - 2 = 1.
    float qx = std::fabs(x - cx) - (hw - r);
    float qy = std::fabs(y - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Blends an opaque colour (packed) over dst with alpha 0..255.
inline void blendSolid(uint32_t& dst, uint32_t src, unsigned alpha) {
    if (alpha == 0) return;
    if (alpha >= 255) {
        dst = src;
        return;
    }
    // Rescales alpha from 255ths to 256ths so that a shift can replace the division: 127 stays
    // 127, 128 becomes 129. a and inv add up to 256, so a blended channel cannot exceed 255.
    unsigned a = alpha + (alpha >> 7), inv = 256 - a;
    // Red and blue share one word, with eight empty bits above each to take the product; green
    // goes separately for the same reason. The masks drop the fractions that the shift leaves in
    // the gaps.
    uint32_t rb = (((src & 0xff00ffu) * a + (dst & 0xff00ffu) * inv) >> 8) & 0xff00ffu;
    uint32_t g = (((src & 0x00ff00u) * a + (dst & 0x00ff00u) * inv) >> 8) & 0x00ff00u;
    dst = rb | g | 0xff000000u;
}

// Blends colour over dst where a shape covers the pixel by coverage 0..255.
inline void blendPixel(uint32_t& dst, Rgba c, unsigned coverage) {
    // The colour's own alpha and the coverage multiply: alpha 128 at coverage 128 blends with 64.
    blendSolid(dst, pack(Rgba{c.r, c.g, c.b, 255}), c.a == 255 ? coverage : mul255(c.a, coverage));
}

// n pixels with an opaque colour (packed) blended over them at alpha 0..255,
// four at a time where SSE2 is there.
inline void blendSpan(uint32_t* p, size_t n, uint32_t src, unsigned alpha) {
    size_t i = 0;
    // The same weights as in blendSolid(), so the vector part and the leftover pixels give equal
    // results.
    unsigned a = alpha + (alpha >> 7), inv = 256 - a;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i srcPart =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(src)), zero), _mm_set1_epi16(short(a)));
    const __m128i keep = _mm_set1_epi16(short(inv));
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The two products add up to at most 255 * 256 = 65280, which fits 16 bits unsigned; the
        // shift has to be the logical one, as a signed shift would read large sums as negative.
        __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), srcPart), 8);
        __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), srcPart), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    // The last one to three pixels, or the whole span without SSE2.
    for (; i < n; ++i) blendSolid(p[i], src, alpha);
}

// n pixels of one colour, four at a time where SSE2 is there.
inline void fillSpan(uint32_t* p, size_t n, uint32_t v) {
    size_t i = 0;
#ifdef __SSE2__
    __m128i four = _mm_set1_epi32(int(v));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
    for (; i < n; ++i) p[i] = v;
}

// A pixel index from a float coordinate, clamped to lo..hi before the conversion.
inline int toIndex(float v, int lo, int hi) {
    if (!(v > float(lo))) return lo;  // also NaN
    // Converting a float outside int's range is undefined in C++, so infinities and huge values
    // must be caught by these two tests first.
    if (v >= float(hi)) return hi;
    return int(v);
}

bool isAxisAligned(const Affine& m) { return std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon; }

}  // namespace

// A size of zero or less becomes 1, so the picture has at least one pixel.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(size_t(width_) * size_t(height_)) {
    resetClip();
    clear(Rgba{0, 0, 0, 255});
}

Rgba Canvas::pixel(int x, int y) const {
    // Stored pixels have alpha 255, so a result with alpha 0 tells the caller that the point lies
    // outside.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{0, 0, 0, 0};
    uint32_t p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    return Rgba{uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
}

void Canvas::clear(Rgba colour) {
    colour.a = 255;
    fillSpan(pixels_.data(), pixels_.size(), pack(colour));
}

void Canvas::setClip(const PixelClip& clip) {
    // The lower edges are settled first and then bound the upper ones, so a reversed clip turns
    // empty instead of negative: with width 100, x0 = 80 and x1 = 50 give 80..80. The drawing
    // loops index the picture without further checks and rely on this.
    clip_.x0 = std::clamp(clip.x0, 0, width_);
    clip_.y0 = std::clamp(clip.y0, 0, height_);
    clip_.x1 = std::clamp(clip.x1, clip_.x0, width_);
    clip_.y1 = std::clamp(clip.y1, clip_.y0, height_);
}

void Canvas::resetClip() { clip_ = PixelClip{0, 0, width_, height_}; }

bool Canvas::pixelBounds(const Rect& box, const Affine& m, int& x0, int& y0, int& x1, int& y1) const {
    // All four corners are mapped, since under a rotation any of them may be the outermost.
    Vec2 p[4] = {m.apply({box.getMinX(), box.getMinY()}), m.apply({box.getMaxX(), box.getMinY()}),
                 m.apply({box.getMinX(), box.getMaxY()}), m.apply({box.getMaxX(), box.getMaxY()})};
    float fx0 = p[0].x, fx1 = p[0].x, fy0 = p[0].y, fy1 = p[0].y;
    for (const Vec2& q : p) {
        fx0 = std::min(fx0, q.x);
        fx1 = std::max(fx1, q.x);
        fy0 = std::min(fy0, q.y);
        fy1 = std::max(fy1, q.y);
    }
    if (!std::isfinite(fx0) || !std::isfinite(fx1) || !std::isfinite(fy0) || !std::isfinite(fy1)) return false;
    // Rounds outwards to a half-open range: 2.3..5.1 becomes 2..6, which covers pixels 2 to 5. The
    // clip is applied in the same step, so a box wholly outside it ends up empty and the result is
    // false.
    x0 = toIndex(std::floor(fx0), clip_.x0, clip_.x1);
    y0 = toIndex(std::floor(fy0), clip_.y0, clip_.y1);
    x1 = toIndex(std::ceil(fx1), clip_.x0, clip_.x1);
    y1 = toIndex(std::ceil(fy1), clip_.y0, clip_.y1);
    return x0 < x1 && y0 < y1;
}

void Canvas::fillAxisAligned(float x0, float y0, float x1, float y1, float r, Rgba colour) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(hw) || !std::isfinite(hh) || !std::isfinite(r))
        return;
    // Needs x0 <= x1 and y0 <= y1, as a negative half size would give clamp() reversed bounds. The
    // limit keeps the corner circles from overlapping.
    r = std::clamp(r, 0.0f, std::min(hw, hh));
    int iy0 = toIndex(std::floor(y0), clip_.y0, clip_.y1), iy1 = toIndex(std::ceil(y1), clip_.y0, clip_.y1);
    if (clip_.x0 >= clip_.x1) return;
    const uint32_t solid = pack(Rgba{colour.r, colour.g, colour.b, 255});
    for (int y = iy0; y < iy1; ++y) {
        uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
        float py = float(y) + 0.5f;
        // Per row: the half widths (from cx) where coverage is above 0 and where it is
        // full; only the few pixels between the two need their coverage worked out.
        float ay = std::fabs(py - cy);
        // How far the row reaches into the corner zone, 0 in the straight part. From r + 0.5 on,
        // no pixel of the row has coverage.
        float ry = std::max(ay - (hh - r), 0.0f);
        if (ry >= r + 0.5f) continue;
        // Coverage ends on a circle of radius r + 0.5 and is full within r - 0.5; each half width
        // is the flat part plus half a chord of that circle. With hw = 10, r = 4 and ry = 3, outer
        // is 6 + sqrt(20.25 - 9) = 9.35 and inner is 6 + sqrt(12.25 - 9) = 7.80.
        float outer = hw - r + std::sqrt((r + 0.5f) * (r + 0.5f) - ry * ry);
        // -1 stands for a row without fully covered pixels, such as one whose centre is less than
        // half a pixel inside the top or bottom edge.
        float inner = -1;
        if (ay <= hh - 0.5f) {
            if (r >= 0.5f && ry <= r - 0.5f)
                inner = hw - r + std::sqrt((r - 0.5f) * (r - 0.5f) - ry * ry);
            else if (r < 0.5f)
                inner = hw - 0.5f;
        }
        // A pixel's centre is at its index plus 0.5, hence the shift by half when a position
        // becomes an index.
        int xs0 = toIndex(std::floor(cx - outer - 0.5f), clip_.x0, clip_.x1);
        int xs1 = toIndex(std::ceil(cx + outer + 0.5f), clip_.x0, clip_.x1);
        if (xs0 >= xs1) continue;
        // With these values the left side of the loop below runs over the whole row and the right
        // side over nothing, so no pixel is blended twice.
        int left = xs1, right = xs1 - 1;  // the solid span [left, right]; empty by default
        if (inner >= 0) {
            // The 1e-3 draws the span in slightly, so that float rounding cannot put a partly
            // covered pixel into it. A pixel left out this way still gets its exact coverage from
            // the side loops.
            left = toIndex(std::ceil(cx - inner - 0.5f + 1e-3f), xs0, xs1);
            right = toIndex(std::floor(cx + inner - 0.5f - 1e-3f), xs0 - 1, xs1 - 1);
            if (left > right) left = xs1, right = xs1 - 1;
        }
        // In the straight part of the box only the distance across counts.
        bool straight = ry <= 0 && ay <= hh - r;
        const float vertical = hh - ay;  // inside the top or bottom edge by this much
        // Side 0 is the soft edge left of the solid span, side 1 the one right of it.
        for (int side = 0; side < 2; ++side) {
            int from = side == 0 ? xs0 : std::max(right + 1, xs0);
            int to = side == 0 ? std::min(left, xs1) : xs1;
            for (int x = from; x < to; ++x) {
                float px = float(x) + 0.5f;
                float sd = straight ? std::max(std::fabs(px - cx) - hw, -vertical)
                                    : roundBoxDistance(px, py, cx, cy, hw, hh, r);
                // Scales to 0..255 with rounding: half coverage gives 128.
                blendPixel(row[x], colour, unsigned(255 * coverageOf(sd) + 0.5f));
            }
        }
        if (left > right) continue;
        if (colour.a == 255) {
            fillSpan(row + left, size_t(right - left + 1), solid);
        } else {
            blendSpan(row + left, size_t(right - left + 1), solid, colour.a);
        }
    }
}

void Canvas::fillRoundRect(const Rect& box, float radius, const Affine& m, Rgba colour, Keep keep,
                           const void* context) {
    if (colour.a == 0 || box.size.width <= 0 || box.size.height <= 0) return;
    // keep needs local coordinates, which the span filler does not compute, so a shape with a keep
    // test takes the slower route even when it is unturned.
    if (!keep && isAxisAligned(m)) {
        Vec2 a = m.apply(box.origin), b = m.apply({box.getMaxX(), box.getMaxY()});
        // The smaller of the two scales sets the radius, so corners stay round under an uneven
        // stretch: scales 2 and 3 turn a radius of 5 into 10 pixels. min and max below put the
        // corners in order when the transform mirrors.
        float scale = std::min(std::fabs(m.a), std::fabs(m.d));
        fillAxisAligned(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), radius * scale,
                        colour);
        return;
    }
    int x0, y0, x1, y1;
    if (!pixelBounds(box, m, x0, y0, x1, y1)) return;
    float det = m.a * m.d - m.b * m.c;
    // A transform that flattens the box to a line has no inverse.
    if (det == 0) return;
    float scale = std::sqrt(std::fabs(det));  // pixels per local unit
    Affine inv = m.inverse();
    float cx = box.getMidX(), cy = box.getMidY(), hw = box.size.width / 2, hh = box.size.height / 2;
    float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
        for (int x = x0; x < x1; ++x) {
            Vec2 l = inv.apply({float(x) + 0.5f, float(y) + 0.5f});
            // The distance is measured in local units and scaled to pixels, so the soft edge stays
            // about one pixel wide at any zoom. For a uniform scale of 2 the determinant is 4 and
            // the factor 2.
            float c = coverageOf(roundBoxDistance(l.x, l.y, cx, cy, hw, hh, r) * scale);
            if (c <= 0) continue;
            // Asked after the coverage test, so the callback does not run for pixels the shape
            // misses.
            if (keep && !keep(l.x, l.y, context)) continue;
            blendPixel(row[x], colour, unsigned(255 * c + 0.5f));
        }
    }
}

void Canvas::drawMask(const AlphaMask& mask, const Affine& m, Rgba colour) {
    if (mask.width <= 0 || mask.height <= 0 || colour.a == 0) return;
    // The unscaled case copies coverage straight across. The limits on tx and ty keep the rounded
    // offsets and the sums with the mask's size well inside int.
    if (isAxisAligned(m) && std::fabs(m.a - 1) < 1e-3f && std::fabs(m.d - 1) < 1e-3f && std::fabs(m.tx) < 1e6f &&
        std::fabs(m.ty) < 1e6f) {
        // Snaps to whole pixels, so the mask keeps its sharpness: an offset of 12.4 draws at 12.
        int ox = int(std::lround(m.tx)), oy = int(std::lround(m.ty));
        // Cutting the mask's rectangle to the clip also keeps x - ox and y - oy inside the mask.
        int x0 = std::max(clip_.x0, ox), x1 = std::min(clip_.x1, ox + mask.width);
        int y0 = std::max(clip_.y0, oy), y1 = std::min(clip_.y1, oy + mask.height);
        const uint32_t solid = pack(Rgba{colour.r, colour.g, colour.b, 255});
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
            const uint8_t* src = mask.data.data() + size_t(y - oy) * size_t(mask.width);
            for (int x = x0; x < x1; ++x) {
                unsigned c = src[x - ox];
                if (c) blendSolid(row[x], solid, colour.a == 255 ? c : mul255(colour.a, c));
            }
        }
        return;
    }
    int x0, y0, x1, y1;
    if (!pixelBounds(Rect(0, 0, float(mask.width), float(mask.height)), m, x0, y0, x1, y1)) return;
    Affine inv = m.inverse();
    // Outside the mask coverage reads as 0, so the border samples fade out instead of reading past
    // the data.
    auto at = [&](int u, int v) -> float {
        if (u < 0 || v < 0 || u >= mask.width || v >= mask.height) return 0;
        return mask.data[size_t(v) * size_t(mask.width) + size_t(u)];
    };
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
        for (int x = x0; x < x1; ++x) {
            Vec2 p = inv.apply({float(x) + 0.5f, float(y) + 0.5f});
            // Mask values sit at pixel centres, so after taking off 0.5 a whole number means
            // exactly on a value. Positions that are NaN or huge are dropped before they become
            // ints.
            float fu = p.x - 0.5f, fv = p.y - 0.5f;
            if (!(std::fabs(fu) < 1e6f && std::fabs(fv) < 1e6f)) continue;
            int u = int(std::floor(fu)), v = int(std::floor(fv));
            float du = fu - float(u), dv = fv - float(v);
            // Weighs the four nearest values by closeness: with 100 and 200 side by side, du =
            // 0.25 and dv = 0 give 125. Results below 0.5 would round to 0 and are not drawn.
            float c = (at(u, v) * (1 - du) + at(u + 1, v) * du) * (1 - dv) +
                      (at(u, v + 1) * (1 - du) + at(u + 1, v + 1) * du) * dv;
            if (c >= 0.5f) blendPixel(row[x], colour, unsigned(c + 0.5f));
        }
    }
}

bool isOpaque(const Image& image) {
    // A negative value means not scanned yet. The answer is then kept in the image, so code that
    // changes the alpha bytes later has to set it negative again.
    if (image.opaque < 0) {
        image.opaque = 1;
        for (size_t i = 3; i < image.rgba.size(); i += 4) {
            if (image.rgba[i] != 255) {
                image.opaque = 0;
                break;
            }
        }
    }
    return image.opaque == 1;
}

namespace {

// One image pixel (straight RGBA) tinted and blended over dst.
void blendImagePixel(uint32_t& dst, const uint8_t* p, Rgba tint) {
    // The tint multiplies each channel, alpha included, so white at full alpha leaves the pixel as
    // it is.
    Rgba c{uint8_t(mul255(p[0], tint.r)), uint8_t(mul255(p[1], tint.g)), uint8_t(mul255(p[2], tint.b)),
           uint8_t(mul255(p[3], tint.a))};
    blendPixel(dst, c, 255);
}

}  // namespace

void Canvas::drawImage(const Image& image, const Rect& src, const Rect& box, const Affine& m, Rgba tint) {
    if (image.width <= 0 || image.height <= 0 || box.size.width <= 0 || box.size.height <= 0 || tint.a == 0) return;
    int x0, y0, x1, y1;
    if (!pixelBounds(box, m, x0, y0, x1, y1)) return;
    Affine inv = m.inverse();
    const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon) {
        // Not turned: the image column of each pixel column, and the row of each
        // pixel row, are worked out once; opaque pixels of an untinted image are
        // copied.
        columns_.assign(size_t(x1 - x0), -1);
        // Holds byte offsets into an image row, or -1 where the column shows nothing. With src
        // starting at 16 and 32 wide, fu = 0.5 picks image column 32, which is offset 128.
        for (int x = x0; x < x1; ++x) {
            float lx = inv.a * (float(x) + 0.5f) + inv.tx;
            float fu = (lx - box.getMinX()) / box.size.width;
            if (fu < 0 || fu >= 1) continue;
            int u = int(src.getMinX() + fu * src.size.width);
            if (u >= 0 && u < image.width) columns_[size_t(x - x0)] = u * 4;
        }
        const int* columns = columns_.data();
        // An opaque untinted image drawn at its own size: whole rows are copied.
        // An opaque untinted image over the whole span: a plain gather of words.
        bool gather = plainTint && isOpaque(image) && x1 > x0;
        // A single column without an image pixel rules out the unchecked copy, which would
        // otherwise read at offset -1.
        for (int x = x0; gather && x < x1; ++x) gather = columns[x - x0] >= 0;
        bool copyRows = gather;
        // Neighbouring columns must be neighbouring image pixels: offsets 40, 44, 48 qualify,
        // while 40, 40, 44 from an enlarged image or falling offsets from a mirrored one do not.
        for (int x = x0 + 1; copyRows && x < x1; ++x) copyRows = columns[x - x0] == columns[x - x0 - 1] + 4;
        for (int y = y0; y < y1; ++y) {
            float ly = inv.d * (float(y) + 0.5f) + inv.ty;
            // Measured down from the box's upper edge, because image rows are stored from the top
            // while local y grows upwards.
            float fv = (box.getMaxY() - ly) / box.size.height;
            if (fv < 0 || fv >= 1) continue;
            int v = int(src.getMinY() + fv * src.size.height);
            if (v < 0 || v >= image.height) continue;
            const uint8_t* line = image.rgba.data() + size_t(v) * size_t(image.width) * 4;
            uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
            if (copyRows) {
                std::memcpy(row + x0, line + columns[0], size_t(x1 - x0) * 4);
                continue;
            }
            if (gather) {
                for (int x = x0; x < x1; ++x) std::memcpy(row + x, line + columns[x - x0], 4);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                const int at = columns[x - x0];
                if (at < 0) continue;
                const uint8_t* p = line + at;
                // R, G, B, A bytes read as one word are the canvas's own packing.
                uint32_t word;
                // memcpy reads the four bytes as a word without breaking C++'s aliasing and
                // alignment rules.
                std::memcpy(&word, p, 4);
                const uint32_t alpha = word >> 24;
                if (alpha == 0) continue;
                if (plainTint && alpha == 255) {
                    row[x] = word;
                } else {
                    blendImagePixel(row[x], p, tint);
                }
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
        for (int x = x0; x < x1; ++x) {
            Vec2 l = inv.apply({float(x) + 0.5f, float(y) + 0.5f});
            float fu = (l.x - box.getMinX()) / box.size.width, fv = (box.getMaxY() - l.y) / box.size.height;
            // The pixel bounds enclose the turned box, so their corners hold pixels outside it;
            // these are skipped. The edges therefore have no soft coverage.
            if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
            int u = int(src.getMinX() + fu * src.size.width), v = int(src.getMinY() + fv * src.size.height);
            if (u < 0 || v < 0 || u >= image.width || v >= image.height) continue;
            const uint8_t* p = image.rgba.data() + (size_t(v) * size_t(image.width) + size_t(u)) * 4;
            // Takes the one image pixel under the centre, without mixing neighbours.
            if (p[3] != 0) blendImagePixel(row[x], p, tint);
        }
    }
}

}  // namespace host

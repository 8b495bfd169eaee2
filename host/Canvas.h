#pragma once
// The picture buffer the host draws the screen into: opaque RGBA pixels, row 0
// at the top, and the few shapes the screen painter needs, each placed by an
// affine map from the shape's own units to pixels. Edges are anti-aliased;
// colours blend over what is there with their alpha.
#include <cstdint>
#include <vector>

#include "engine/Types.h"

namespace host {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An 8-bit coverage image (text), row 0 at the top.
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<uint8_t> data;
};

// A straight-alpha RGBA image (a picture file), row 0 at the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel
    // Every pixel's alpha is 255: worked out at the first drawing (-1: not yet).
    // Whoever changes rgba sets it back to -1.
    mutable int opaque = -1;
};

// Every pixel of the image has alpha 255 (worked out once, kept in image.opaque).
bool isOpaque(const Image& image);

// A box in pixels that limits drawing (x0 <= x < x1, y0 <= y < y1).
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes R, G, B, A per pixel, rows top to bottom.
    const uint8_t* pixels() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    Rgba pixel(int x, int y) const;

    void clear(Rgba colour);
    // Limits later drawing to the box (clamped to the canvas); resetClip lifts it.
    void setClip(const PixelClip& clip);
    void resetClip();

    // A rectangle with corners rounded by radius (both in local units), mapped to
    // pixels by toPixel. When keep is given, only the local points it accepts are
    // painted (a progress timer's sweep).
    using Keep = bool (*)(float x, float y, const void* context);
    void fillRoundRect(const engine::Rect& box, float radius, const engine::Affine& toPixel, Rgba colour,
                       Keep keep = nullptr, const void* context = nullptr);
    // Coverage mask pixels mapped to canvas pixels by maskToPixel, in colour.
    void drawMask(const AlphaMask& mask, const engine::Affine& maskToPixel, Rgba colour);
    // The part src (image pixels, y down) of an image over the local box, mapped by
    // toPixel; tint multiplies the image's colour, tint.a its alpha.
    void drawImage(const Image& image, const engine::Rect& src, const engine::Rect& box, const engine::Affine& toPixel,
                   Rgba tint);

private:
    void fillAxisAligned(float x0, float y0, float x1, float y1, float r, Rgba colour);
    bool pixelBounds(const engine::Rect& box, const engine::Affine& toPixel, int& x0, int& y0, int& x1, int& y1) const;

    int width_, height_;
    std::vector<uint32_t> pixels_;
    PixelClip clip_;
    std::vector<int> columns_;  // drawImage: the image column of each pixel column
};

}  // namespace host

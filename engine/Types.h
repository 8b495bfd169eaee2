/*
 * Supplies the arithmetic, comparisons, hit tests and transform algebra that work on these values.
 * The types own no resources, and their operators return new values, except += and -= on Vec2,
 * which change the left side. Equality compares the components exactly, with no tolerance for
 * float rounding. Rect is built from Vec2 and Size, and Affine maps one Vec2 to another.
 */
#pragma once
// Plain value types shared by the whole engine layer: points, sizes, rectangles,
// colours and 2-D affine transforms. Design points, origin bottom-left, y up.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero, as the division is carried out as given.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Only declared here because Vec2 is still incomplete inside its own body. The constexpr
    // definition follows the struct, and inline lets every file that includes this header share
    // one object.
    static const Vec2 ZERO;
};
inline constexpr Vec2 Vec2::ZERO{0, 0};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// Stored as the lower-left corner plus an extent; the max and mid values are computed on demand,
// so changing origin shifts them all. Extents are expected to be non-negative: with a negative
// width the max x lies below the min x and containsPoint() rejects every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    // All four edges count as inside. A point at x = 10 therefore belongs both to a rectangle
    // spanning 0..10 and to its neighbour spanning 10..20.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles are apart when one ends before the other begins on either axis, and the
    // result is the negation of that. The strict comparisons make touching edges intersect: 0..10
    // meets 10..20 but not 11..20.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, GRAY;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// The default is opaque white. Alpha takes part in equality, so the same colour at two opacities
// compares unequal.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Row-major 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    // These defaults form the identity transform, which is what Affine{} and IDENTITY rely on.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o)(p) == this(o(p))
    Affine operator*(const Affine& o) const {
        // The order matters because o acts first. With this moving x by 10 and o doubling it, x =
        // 3 becomes 6 and then 16; with the operands swapped it would become 26.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Inverts the 2x2 part through its determinant, then derives the translation that cancels the
    // original one. For a = d = 2 and tx = 10, det is 4, ia is 0.5 and the new tx is -5, so 30
    // maps back to 10.
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse. The identity is returned instead, so
        // callers get no separate signal of this case.
        if (det == 0) return Affine{};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static const Affine IDENTITY;
};
inline constexpr Affine Affine::IDENTITY{};

}  // namespace engine

/*
 * Small value types for points, rectangles, colours and 2D transforms, mostly computed inline. Y
 * grows upward throughout, so a Rect's origin is its lower-left corner. Colour arithmetic works on
 * unclamped floats, and values are limited to a byte's range only on conversion. Equality compares
 * floats exactly, so results of different calculations may differ by rounding.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A point or size in layout space (reference units, y grows upward).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The caller must pass a nonzero s; nothing here checks it.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Lets the scalar stand on the left as well.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Expects min at or below max on both axes; swapped corners give a negative size, and Contains
    // is then false for every point.
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges are inclusive, so a point on a shared edge lies in both neighbouring
    // rectangles, and a rectangle of zero size still contains its corner.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// A colour with channels from 0 to 1, not premultiplied.
struct Color {
    // The defaults make opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        // ToByte rounds to nearest, so a byte converted here comes back as the same byte.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex() const;  // "#RRGGBBAA"

    // Interpolates alpha separately from the colour channels, and t is not clamped.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies alpha as well, so tinting with a half-transparent colour halves the opacity.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Sums may exceed 1 and differences may fall below 0; they stay that way until converted to
    // bytes.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too: two opaque colours give alpha 0.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;
    std::uint8_t R8() const { return ToByte(r); }
    std::uint8_t G8() const { return ToByte(g); }
    std::uint8_t B8() const { return ToByte(b); }
    std::uint8_t A8() const { return ToByte(a); }

private:
    static std::uint8_t ToByte(float v) {
        // Written as a negated comparison because every ordered comparison with NaN is false.
        if (!(v > 0.0f)) return 0;  // also NaN
        if (v >= 1.0f) return 255;
        // Rounds instead of truncating: 0.5 becomes 127.5 and then 128. The checks above keep the
        // value inside the byte range.
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
};

// A 2D affine transform: [a c tx; b d ty].
struct Matrix2D {
    // The defaults form the identity. The columns (a, b) and (c, d) are the images of the x and y
    // axes, and (tx, ty) is where the origin lands.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Identity() { return {}; }
    // Scales first, then rotates, then translates. Positive degrees turn counter-clockwise with y
    // up: at 90 degrees and scale 1, (1, 0) becomes (0, 1).
    static Matrix2D TRS(Vector2 translation, float rotationDegrees, Vector2 scale);
    Matrix2D operator*(const Matrix2D& o) const;
    Vector2 TransformPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as directions and offsets between points do not depend on where
    // the origin lies.
    Vector2 TransformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // For an invertible matrix, multiplying by the result gives the identity up to rounding.
    Matrix2D Inverse() const;  // identity-like zero matrix stays singular: returns a zero matrix then
};

}  // namespace engine

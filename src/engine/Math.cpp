/*
 * Converts colours to and from hex text, and builds, combines and inverts 2D affine transforms.
 */
#include "engine/Math.h"

#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so the six-digit form gives an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]);
        int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128.
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex() const {
    // Room for '#', eight digits and the terminating zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
    return text;
}

Matrix2D Matrix2D::TRS(Vector2 t, float degrees, Vector2 s) {
    Matrix2D m;
    // Skipping the trigonometry leaves b and c exactly 0 for unrotated objects.
    if (degrees == 0.0f) {
        m.a = s.x;
        m.d = s.y;
    } else {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
    }
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

// The product applies o first and then this matrix, so a parent's transform goes on the left.
Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    Matrix2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix2D Matrix2D::Inverse() const {
    const float det = a * d - b * c;
    Matrix2D m;
    // A zero scale on either axis lands here, since it flattens the plane and cannot be undone.
    if (det == 0.0f || !std::isfinite(det)) {
        m.a = m.b = m.c = m.d = m.tx = m.ty = 0.0f;
        return m;
    }
    const float inv = 1.0f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the new linear part to undo the translation: scale 2 with tx 10 gives a = 0.5 and tx =
    // -5, so 3 maps to 16 and back to 3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace engine

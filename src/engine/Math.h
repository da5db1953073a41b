#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles and
// the 2D affine transform used for node hierarchies.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;

// std::lround, std::floor and std::ceil to whole numbers without a library call: baseline
// x86-64 has no rounding instruction, and drawing rounds several numbers a picture. A float's
// sum with one half is exact as a double, so truncating it rounds halves away from zero as
// std::lround does. Numbers beyond a billion (or not numbers) go the library's way.
inline int RoundToInt(float v) {
    if (!(std::fabs(v) < 1e9f)) return int(std::lround(v));
    return int(double(v) + (v < 0 ? -0.5 : 0.5));
}
inline float RoundWhole(float v) {
    return std::fabs(v) < 1e9f ? float(RoundToInt(v)) : std::round(v);
}
inline int FloorToInt(float v) {
    if (!(std::fabs(v) < 1e9f)) return int(std::floor(v));
    const int i = int(v);  // towards zero
    return float(i) > v ? i - 1 : i;
}
inline int CeilToInt(float v) {
    if (!(std::fabs(v) < 1e9f)) return int(std::ceil(v));
    const int i = int(v);
    return float(i) < v ? i + 1 : i;
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Vec2i {
    int x = 0, y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

// Linear RGBA in 0..1, as authored (no gamma handling anywhere in the game).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // "#RRGGBB" or "#RRGGBBAA"; returns white for anything else.
    static Color FromHex(const char* hex);
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// Row-major 2x3 affine matrix: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, tx = 0;
    float c = 0, d = 1, ty = 0;
    static Affine TRS(Vec2 t, float rotationDegrees, Vec2 s) {
        // Most nodes are not turned: the same numbers as cos 0 and sin 0 give, without asking.
        if (rotationDegrees == 0) return {s.x, -0.f * s.y, t.x, 0.f * s.x, s.y, t.y};
        float r = rotationDegrees * kPi / 180.f, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, -sn * s.y, t.x, sn * s.x, cs * s.y, t.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, a * o.tx + b * o.ty + tx,
                c * o.a + d * o.c, c * o.b + d * o.d, c * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, -(ia * tx + ib * ty), ic, id, -(ic * tx + id * ty)};
    }
};

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : std::clamp((v - a) / (b - a), 0.f, 1.f);
}
// Triangle wave between 0 and length, as the pulsing buttons use.
inline float PingPong(float t, float length) {
    float l2 = length * 2, m = std::fmod(std::fabs(t), l2);
    return length - std::fabs(m - length);
}

}  // namespace eng

/*
 * Provides vectors, a colour, a rectangle and scalar helpers, all plain float values that are
 * copied freely and mostly usable in constant expressions. Equality compares floats exactly, so
 * results of arithmetic may differ by rounding and compare unequal. The Lerp functions do not
 * clamp t, so a caller that must stay between the ends applies Clamp01 first. The angle helpers
 * work in degrees.
 */
#pragma once
// Small value types shared by every layer.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// The standard trigonometric functions take radians: 90 * kDeg2Rad is about 1.5708.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A length of 1e-6 or less gives the zero vector, which avoids dividing by almost nothing. (3,
    // 4) has length 5 and gives (0.6, 0.8).
    Vector2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // Going from (0, 0) to (10, 0), t = 0.5 gives (5, 0) and t = 1.5 runs past the end to (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, whereas Dot adds the products into one number.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can be passed where a Vector3 is expected and lands at
    // z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Also implicit, and it drops z, so a trip through Vector2 and back loses the depth.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vector3{}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The order of arguments matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
    // gives (0, 0, -1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

struct Color {
    // A default colour is opaque white, which leaves another colour unchanged under operator*.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Channels are not clamped, so factors above 1 can give results above 1.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
    static constexpr Color Hex(unsigned v, bool hasAlpha = false) {
        // Hex(0xFF800040, true) gives r = 1, g = 128/255, b = 0 and a = 64/255. Without hasAlpha
        // the top byte is ignored and alpha is 1.
        if (hasAlpha) return {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
        return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // lies in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. Reversed ends work too: from 20 to 10, the
// value 12.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Angle wrapped into [0, 360).
inline float Repeat360(float deg) { float r = std::fmod(deg, 360.0f); return r < 0 ? r + 360.0f : r; }
// The shortest signed turn from a to b, in (-180, 180]: from 350 to 10 it is 20, from 10 to 350 it
// is 340 - 360 = -20, and exact opposites give 180.
inline float DeltaAngle(float a, float b) { float d = Repeat360(b - a); return d > 180.0f ? d - 360.0f : d; }
}  // namespace math

}  // namespace engine

#pragma once
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour, components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    /// From 0-255 components.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Vector4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    /// "#rrggbb" or "#rrggbbaa" (case-insensitive); nullopt for anything else.
    static std::optional<Color> FromHtml(std::string_view text);
    /// "#RRGGBB"
    std::string ToHtml() const;
};

/// Component-wise product (tints, colour multipliers).
constexpr Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

namespace math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}

/// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundToInt(double v);
double RoundHalfEven(double v);

/// Two vectors are equal when their squared difference is below 1e-10.
inline bool Approximately(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
/// The unit vector, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);
/// Unsigned angle in degrees between two directions (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
/// The unit vector, or zero for a (near) zero vector.
Vector2 Normalized(const Vector2& v);
/// Unsigned angle in degrees (0 to 180) between two 2D directions (0 when either is zero).
float Angle(const Vector2& from, const Vector2& to);
/// Signed angle in degrees around `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// Normalises an angle in degrees into [0, 360).
float Repeat360(float degrees);
/// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

/// Sine and cosine of an angle in degrees. The angle is brought within 45 degrees of a multiple of
/// 90 in degrees, which is exact for any angle a model is posed with (90 gives exactly 1 and 0),
/// and short polynomials finish it (to a unit in the last place): the same bits with every C
/// library, and cheaper than the library, which reduces in radians.
inline void SinCosDegrees(float degrees, float& s, float& c) {
    if (!(std::fabs(degrees) < 1e7f)) {  // beyond where the reduction is exact, or not a number
        s = std::sin(degrees * Deg2Rad);
        c = std::cos(degrees * Deg2Rad);
        return;
    }
    const int n = static_cast<int>(degrees * (1.0f / 90.0f) + (degrees < 0 ? -0.5f : 0.5f));  // nearest multiple of 90
    const float x = (degrees - static_cast<float>(n) * 90.0f) * Deg2Rad;                     // within [-pi/4, pi/4]
    const float z = x * x;
    const float sx = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * x + x;
    const float cx = ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z -
                     0.5f * z + 1.0f;
    // quadrant q: (s, c) = (sx, cx), (cx, -sx), (-sx, -cx), (-cx, sx)
    const int q = n & 3;
    const float a = (q & 1) ? cx : sx, b = (q & 1) ? sx : cx;
    s = (q & 2) ? -a : a;
    c = ((q + 1) & 2) ? -b : b;
}

/// Sines and cosines of half of each Euler angle: what a rotation is built from, so a caller that
/// keeps them needs new ones only for the angles that changed.
struct EulerHalves {
    float sx = 0, cx = 1, sy = 0, cy = 1, sz = 0, cz = 1;
};
/// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion EulerFrom(const EulerHalves& h) {
    // qy * qx * qz written out
    const float w = h.cy * h.cx, x = h.cy * h.sx, y = h.sy * h.cx, z = -h.sy * h.sx;  // qy * qx
    return Quaternion{w * h.cz - z * h.sz, x * h.cz + y * h.sz, y * h.cz - x * h.sz, z * h.cz + w * h.sz};
}
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
/// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible; identity for zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
/// Rotates `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

inline Vector3 Forward(const Quaternion& q) { return q * Vector3{0, 0, 1}; }
inline Vector3 Right(const Quaternion& q) { return q * Vector3{1, 0, 0}; }
inline Vector3 Up(const Quaternion& q) { return q * Vector3{0, 1, 0}; }

}  // namespace math

inline Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng

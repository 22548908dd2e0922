/*
 * Converts colours to and from HTML hex text and supplies the rounding, angle and rotation helpers
 * declared in the header. Angles are in degrees at the interface and become radians only around
 * trigonometric calls. The functions build on one another: DeltaAngle and EulerAngles wrap through
 * Repeat360, and RotateTowards takes its step size from the quaternion Angle. Inputs too small to
 * give a direction yield a fixed result instead of a division by zero.
 */
#include "engine/math/Math.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace eng {

std::optional<Color> Color::FromHtml(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1 and stays there for the seven-character form, which fills only three
    // entries.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i + 1 < s.size() + 1 && k < (s.size() - 1) / 2; i += 2, ++k) {
        int hi = hex(s[i]), lo = hex(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

std::string Color::ToHtml() const {
    // Clamping first keeps each component to two hex digits, so the text and its terminator
    // exactly fill the buffer. For example, 0.5 gives 127.5, which rounds to 128 and prints as 80.
    auto byte = [](float f) { return static_cast<int>(std::lround(math::Clamp01(f) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    return buf;
}

namespace math {

double RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless someone changed it
    int old = std::fegetround();
    if (old != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(v);
    if (old != FE_TONEAREST) std::fesetround(old);
    return r;
}
int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }

Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3{0};
}

Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector2{0};
}

float Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    float d = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    // The cross product supplies the sign: +X to +Y around +Z gives +90, around -Z gives -90.
    return s < 0 ? -a : a;
}

float Repeat360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 becomes exactly 360 when 360 is added in float, so it must
    // wrap again to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float DeltaAngle(float current, float target) {
    float d = Repeat360(target - current);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

Quaternion Euler(const Vector3& e) {
    EulerHalves h;
    SinCosDegrees(e.x * 0.5f, h.sx, h.cx);
    SinCosDegrees(e.y * 0.5f, h.sy, h.cy);
    SinCosDegrees(e.z * 0.5f, h.sz, h.cz);
    return EulerFrom(h);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // R = Ry * Rx * Rz; read x from the matrix element that is -sin(x)
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row]
    float r12 = m[2][1];  // row 1, col 2 = -sin(x)
    float x = std::asin(Clamp(-r12, -1.0f, 1.0f));
    float y, z;
    // Within about 0.8 degrees of straight up or down, the atan2 arguments used here shrink
    // towards zero and no longer separate y from z.
    if (std::fabs(r12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // gimbal lock: put everything into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::dot(f, f) < 1e-10f) return Quaternion{1, 0, 0, 0};
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // forward parallel to up: pick any right axis
        r = glm::cross(Vector3{0, 0, 1}, f);
        // Still zero when forward lies along Z itself, so X takes over.
        if (glm::dot(r, r) < 1e-10f) r = glm::cross(Vector3{1, 0, 0}, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = Clamp(d, -1.0f, 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports 0 below roughly 0.16 degrees, so this snaps to the target and also protects
    // the division below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    float t = std::fmin(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

}  // namespace math
}  // namespace eng

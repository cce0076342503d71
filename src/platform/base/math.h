// Small value types shared by the whole engine: 2D vectors, rotations about the
// screen normal, colours and rectangles. Header-only, no allocation.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // Mirror `dir` about the surface with unit normal `n`.
  static constexpr Vec2 Reflect(Vec2 dir, Vec2 n) { return dir - n * (2.0f * Dot(dir, n)); }
  // Step from `from` towards `to` by at most `maxStep`, never overshooting.
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float l = d.Length();
    if (l <= maxStep || l < 1e-9f) return to;
    return from + d * (maxStep / l);
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// A rotation about the screen normal, kept as a unit quaternion (x = y = 0) so that
// code reading `z` of the quaternion sees the value a 3D engine would give.
struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  static Quat FromDegrees(float zDeg) {
    float h = zDeg * kDeg2Rad * 0.5f;
    return {0.0f, 0.0f, std::sin(h), std::cos(h)};
  }
  // Euler angle about z in degrees, in [0, 360).
  float EulerZ() const {
    float a = 2.0f * std::atan2(z, w) * kRad2Deg;
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
  }
  Vec2 Rotate(Vec2 v) const {
    float a = 2.0f * std::atan2(z, w);
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
};

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  static constexpr Color RGB(uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float a_) const { return {r, g, b, a_}; }
  constexpr bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace engine

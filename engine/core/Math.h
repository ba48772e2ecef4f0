// Small vector, quaternion and matrix types in world units (one cube = 1) and degrees.
// Operations that a caller compares exactly (positions) special-case identity so that
// values pass through unchanged.
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

// Equality is an exact comparison of each member, with no tolerance.
struct Vec2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(Vec2, Vec2) = default;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
};

// Equality is exact here too, so a value that went through rounding may not match its source.
// Division does not check for zero; Normalized tests the length before dividing.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 Scaled(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the operands flips the sign. Cross(Up, Forward) is Right, the
// relation LookRotation uses to build its side axis.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
inline float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }
Vec3 Normalized(const Vec3& v);

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

// A default Color is opaque white, unlike the vectors, which start at zero.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  friend constexpr bool operator==(const Quat&, const Quat&) = default;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // An exact test that guards the pass-through shortcuts. (0, 0, 0, -1) describes the same
  // rotation but does not match, so it takes the full arithmetic path.
  constexpr bool IsIdentity() const { return x == 0 && y == 0 && z == 0 && w == 1; }

  // Euler angles in degrees, applied z first, then x, then y.
  static Quat FromEuler(const Vec3& degrees);
  Vec3 ToEuler() const;  // each angle in [0, 360)
  static Quat AngleAxis(float degrees, const Vec3& axis);
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());

  Quat operator*(const Quat& o) const;
  Vec3 Rotate(const Vec3& v) const;
  // This is the conjugate, which equals the inverse at unit length alone: for (0, 0, 0, 2) the
  // product with it has w = 4, not 1. AngleBetween normalizes its inputs first for this reason.
  Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions
  Quat Normalized() const;
};

float AngleBetween(const Quat& a, const Quat& b);  // degrees

// Column-major 4x4 matrix: m[column][row].
struct Mat4 {
  // m[3][0..2] holds the translation, and a default matrix is the identity. Trs relies on this for
  // the row it does not write.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);
  Mat4 operator*(const Mat4& o) const;
  // Treats the point as having w = 1 and ignores the bottom row, so there is no perspective
  // divide.
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 TransformVector(const Vec3& v) const;
  Mat4 Inverse() const;
};

constexpr float DegToRad(float degrees) { return degrees * 0.017453292519943295f; }
constexpr float RadToDeg(float radians) { return radians * 57.29577951308232f; }

// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
template <class T>
constexpr T Clamp(T v, T lo, T hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
// t is not limited to 0..1, so values outside extrapolate: Lerp(0, 10, 1.5) is 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

}  // namespace Engine

// Quaternion, euler and matrix arithmetic.
#include "engine/core/Math.h"

namespace Engine {

// Dividing by a near-zero length would give infinities or NaN, so such input comes back as the
// zero vector; LookRotation relies on that to detect a missing direction.
Vec3 Normalized(const Vec3& v) {
  const float len = Length(v);
  return len > 1e-12f ? v / len : Vec3{};
}

// Builds one half-angle quaternion per axis. In a product the right-hand factor acts first, so qy
// * qx * qz turns about z, then x, then y, the order ToEuler undoes. (0, 90, 0) gives about (0,
// 0.707, 0, 0.707).
Quat Quat::FromEuler(const Vec3& d) {
  const float hx = DegToRad(d.x) * 0.5f, hy = DegToRad(d.y) * 0.5f, hz = DegToRad(d.z) * 0.5f;
  const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  if (d.x == 0 && d.y == 0 && d.z == 0) return Identity();
  return qy * qx * qz;
}

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 by adding a turn.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360.0f; this brings it back to 0 and keeps
  // the range half-open.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

// Reads the angles off the matrix entries the quaternion stands for. x comes from asin and so lies
// within 90 degrees of zero before wrapping, which means another triple for the same rotation may
// return: (120, 0, 0) comes back as about (60, 180, 180).
Vec3 Quat::ToEuler() const {
  if (IsIdentity()) return {};
  // rotation matrix entries of R = Ry * Rx * Rz
  const float m12 = 2 * (y * z - w * x);
  // For this rotation order m12 is -sin(x). Rounding can push it slightly past 1, where asin would
  // return NaN.
  const float sx = Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Away from the poles both arguments of each atan2 carry the same positive factor cos(x), which
  // cancels. Near them cos(x) approaches 0 and the ratios become rounding noise.
  if (std::fabs(sx) < 0.9999995f) {
    ex = std::asin(sx);
    const float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {  // looking straight up or down: fold z into y
    ex = sx > 0 ? 1.5707963267948966f : -1.5707963267948966f;
    const float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    // At a pole y and z turn about the same line, so just their combination is recoverable: (90,
    // 50, 20) comes back as about (90, 30, 0).
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {Wrap360(RadToDeg(ex)), Wrap360(RadToDeg(ey)), Wrap360(RadToDeg(ez))};
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  // The qualifier is needed because inside Quat the plain name finds the member Normalized, which
  // takes no vector.
  const Vec3 n = Engine::Normalized(axis);
  const float h = DegToRad(degrees) * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Builds perpendicular unit axes r, u, f and converts that matrix to a quaternion. `up` is a hint:
// it fixes the roll, while f is kept as given. A zero forward gives identity.
Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = Engine::Normalized(forward);
  if (f == Vec3{}) return Identity();
  Vec3 r = Cross(up, f);
  // With up parallel to forward the cross product vanishes and leaves no side axis, so the world
  // right axis stands in for up.
  if (Length(r) < 1e-6f) r = Cross(Vec3::Right(), f);
  r = Engine::Normalized(r);
  const Vec3 u = Cross(f, r);
  // matrix columns r, u, f -> quaternion
  const float m00 = r.x, m11 = u.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times one quaternion component, chosen to be well away from zero.
  // Facing (0, 0, -1) gives diagonal -1, 1, -1 and trace -1, where w is 0; the m11 branch gets s =
  // 4 and the result (0, 1, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

// The result applies o first, then this. An exact identity on either side returns the other
// operand bit for bit, without rounding.
Quat Quat::operator*(const Quat& o) const {
  if (IsIdentity()) return o;
  if (o.IsIdentity()) return *this;
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds for unit quaternions. A 90
// degree turn about up takes (0, 0, 1) to t = (1.414, 0, 0), and the sum comes to (1, 0, 0).
Vec3 Quat::Rotate(const Vec3& v) const {
  if (IsIdentity()) return v;
  const Vec3 u{x, y, z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

// A quaternion of almost no length has no direction to keep, so it becomes identity rather than
// zero.
Quat Quat::Normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

float AngleBetween(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation stays precise for tiny angles, where acos of a dot does not
  const Quat d = a.Normalized().Inverse() * b.Normalized();
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // q and -q are the same rotation; the absolute value of w picks the shorter way round, so the
  // result stays within 0 to 180.
  return RadToDeg(2.0f * std::atan2(s, std::fabs(d.w)));
}

// Each rotation column is multiplied by its own scale factor, so a point is scaled, then rotated,
// then moved. The quaternion must be unit length. The bottom row keeps the identity values from
// Mat4's initializer.
Mat4 Mat4::Trs(const Vec3& p, const Quat& q, const Vec3& s) {
  Mat4 r;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = (1 - 2 * (yy + zz)) * s.x; r.m[0][1] = 2 * (xy + wz) * s.x;       r.m[0][2] = 2 * (xz - wy) * s.x;
  r.m[1][0] = 2 * (xy - wz) * s.y;       r.m[1][1] = (1 - 2 * (xx + zz)) * s.y; r.m[1][2] = 2 * (yz + wx) * s.y;
  r.m[2][0] = 2 * (xz + wy) * s.z;       r.m[2][1] = 2 * (yz - wx) * s.z;       r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  r.m[3][0] = p.x; r.m[3][1] = p.y; r.m[3][2] = p.z;
  return r;
}

// As with quaternions, the right operand acts first: (A * B) applied to a point is A applied to
// B's result.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
      r.m[c][row] = sum;
    }
  return r;
}

Vec3 Mat4::TransformPoint(const Vec3& p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so directions are rotated and scaled but not moved.
Vec3 Mat4::TransformVector(const Vec3& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  // general 4x4 inverse by cofactors
  const float* a = &m[0][0];
  // Holds the transposed cofactors, so inv[4] belongs to a[1]; the determinant below pairs them
  // that way. Input and output share the same flat column-major order.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix, such as one with a zero scale on an axis, yields the identity; callers get
  // no other sign of failure.
  if (det == 0) return r;
  const float k = 1.0f / det;
  float* out = &r.m[0][0];
  for (int i = 0; i < 16; ++i) out[i] = inv[i] * k;
  return r;
}

}  // namespace Engine

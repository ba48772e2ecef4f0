// Matrices built column by column (Mat4 is m[column][row]); planes taken from the combined matrix.
#include "engine/render/gl/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/view/ViewCamera.h"

namespace Engine {

// Turns a camera's position, rotation and lens into GL matrices and six culling planes. Of reads
// the node and the camera and hands over to Make, which builds the view matrix, multiplies
// Perspective's result by it and cuts the planes from the product; SphereVisible then needs only
// those planes. The result is a snapshot: a camera that moves later needs a new one.
Mat4 Perspective(float fovDegrees, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(DegToRad(std::clamp(fovDegrees, 1.0f, 179.0f)) * 0.5f);
  Mat4 m;
  m.m[0][0] = t / std::max(aspect, 1e-6f);
  m.m[1][1] = t;
  m.m[2][2] = -(f + n) / (f - n);
  // w becomes the distance in front of the eye, so the divide by w shrinks far things.
  m.m[2][3] = -1;
  m.m[3][2] = -2 * f * n / (f - n);
  m.m[3][3] = 0;
  return m;
}

Mat4 Orthographic(float l, float r, float b, float t) {
  Mat4 m;
  m.m[0][0] = 2 / (r - l);
  m.m[1][1] = 2 / (t - b);
  m.m[2][2] = -1;
  m.m[3][0] = -(r + l) / (r - l);
  m.m[3][1] = -(t + b) / (t - b);
  return m;
}

CameraView CameraView::Of(const ViewCamera& camera, float aspect) {
  const Node& node = camera.GetNode();
  CameraView v = Make(node.Position(), node.Rotation(), camera.fov, camera.nearPlane, camera.farPlane, aspect);
  v.sees = camera.sees;
  return v;
}

CameraView CameraView::Make(const Vec3& position, const Quat& rotation, float fov, float nearPlane, float farPlane,
                            float aspect) {
  CameraView v;
  v.position = position;
  v.fov = fov;
  v.forward = rotation.Rotate(Vec3::Forward());
  v.right = rotation.Rotate(Vec3::Right());
  v.up = rotation.Rotate(Vec3::Up());
  // rows of the inverse rotation, with z negated: GL looks down -z
  const Vec3 rows[3] = {v.right, v.up, -v.forward};
  for (int r = 0; r < 3; ++r) {
    v.view.m[0][r] = rows[r].x;
    v.view.m[1][r] = rows[r].y;
    v.view.m[2][r] = rows[r].z;
    // Moves the camera's own position to the origin.
    v.view.m[3][r] = -Dot(rows[r], position);
  }
  // Keeps far beyond near, so f - n stays above zero: near 0 and far 0 become 0.0001 and 0.0002.
  const float n = std::max(nearPlane, 1e-4f);
  v.projection = Perspective(fov, aspect, n, std::max(farPlane, n * 2));
  v.viewProjection = v.projection * v.view;
  // Gribb-Hartmann: each plane is the last row of the matrix plus or minus another row
  const Mat4& m = v.viewProjection;
  auto row = [&](int r) { return Vec4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  const Vec4 w = row(3);
  for (int i = 0; i < 3; ++i) {
    const Vec4 a = row(i);
    v.planes[i * 2] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
    v.planes[i * 2 + 1] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
  }
  // Unit normals make each plane's value a distance, which SphereVisible can compare with the
  // radius.
  for (Vec4& p : v.planes) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length > 0) p = {p.x / length, p.y / length, p.z / length, p.w / length};
  }
  return v;
}

// Tests one plane at a time, so a sphere outside near a corner may still count as visible.
bool CameraView::SphereVisible(const Vec3& c, float radius) const {
  for (const Vec4& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  return true;
}

}  // namespace Engine

// Camera projection: screen pixels to view space through the field of view, then the node's pose.
#include "engine/view/ViewCamera.h"

#include <cmath>

#include "engine/view/View.h"

namespace Engine {

namespace {
// Converts between screen pixels with a depth and world points, using the vertical field of view,
// the screen's aspect and the node's pose. ScreenToWorld and WorldToScreen are inverses for points
// off the camera's own plane, and RayThrough joins two ScreenToWorld results. The screen size is
// read from View on every call.
float HalfHeightAtUnitDepth(float fovDegrees) { return std::tan(DegToRad(fovDegrees) * 0.5f); }
}  // namespace

void ViewCamera::OnCreated() { View::Of(Rt()).Register(*this); }

Vec2 ViewCamera::ScreenSize() const { return View::ScreenSizeOf(Rt()); }

float ViewCamera::Aspect() const {
  const Vec2 size = ScreenSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Vec3 ViewCamera::ScreenToWorld(const Vec3& s) const {
  const Vec2 size = ScreenSize();
  const float halfH = HalfHeightAtUnitDepth(fov), halfW = halfH * Aspect();
  const float ndcX = size.x > 0 ? s.x / size.x * 2 - 1 : 0;
  const float ndcY = size.y > 0 ? s.y / size.y * 2 - 1 : 0;
  // On a screen 1080 wide, x = 810 gives ndcX 0.5, which is half of halfW to the right for each
  // unit of depth.
  const Vec3 view{ndcX * halfW * s.z, ndcY * halfH * s.z, s.z};
  const Node& node = GetNode();
  return node.Position() + node.Rotation().Rotate(view);
}

Vec3 ViewCamera::WorldToScreen(const Vec3& world) const {
  const Node& node = GetNode();
  const Vec3 view = node.Rotation().Inverse().Rotate(world - node.Position());
  const Vec2 size = ScreenSize();
  const float halfH = HalfHeightAtUnitDepth(fov), halfW = halfH * Aspect();
  // A point level with the camera has no projection, and dividing by its depth would blow up, so
  // the screen centre with depth 0 stands in.
  if (std::fabs(view.z) < 1e-12f) return {size.x * 0.5f, size.y * 0.5f, 0};
  const float ndcX = view.x / (view.z * halfW), ndcY = view.y / (view.z * halfH);
  return {(ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, view.z};
}

CameraRay ViewCamera::RayThrough(Vec2 screen) const {
  const Vec3 nearPoint = ScreenToWorld(screen.x, screen.y, nearPlane);
  const Vec3 farPoint = ScreenToWorld(screen.x, screen.y, farPlane);
  CameraRay ray;
  ray.origin = nearPoint;
  ray.direction = Normalized(farPoint - nearPoint);
  // Away from the screen centre the ray runs at a slant, so its length is greater than farPlane -
  // nearPlane.
  ray.length = Distance(nearPoint, farPoint);
  return ray;
}

}  // namespace Engine

// One camera's view for a frame in GL's conventions: view and projection matrices, world
// axes, layers seen and frustum culling. The camera looks along its node's +z (ViewCamera's
// own convention); GL's eye space looks along -z, so the view matrix flips z.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace Engine {

class ViewCamera;

struct CameraView {
  Mat4 view;  // world -> GL eye space
  Mat4 projection;
  Mat4 viewProjection;
  Vec3 position;
  Vec3 forward, right, up;  // world axes of the camera
  LayerMask sees = kAllLayers;
  float fov = 60;
  Vec4 planes[6];  // inward-facing: a point is inside when dot(n, p) + d >= 0 for all

  // aspect: width / height of the screen the camera draws to.
  static CameraView Of(const ViewCamera& camera, float aspect);
  static CameraView Make(const Vec3& position, const Quat& rotation, float fov, float nearPlane, float farPlane,
                         float aspect);

  bool Sees(LayerId layer) const { return (sees & LayerBit(layer)) != 0; }
  // False when the sphere lies wholly outside the view.
  bool SphereVisible(const Vec3& centre, float radius) const;
  // Distance along the camera's forward axis.
  float Depth(const Vec3& world) const { return Dot(world - position, forward); }
};

// GL's perspective (fov vertical, degrees) and orthographic projections.
Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
Mat4 Orthographic(float left, float right, float bottom, float top);

}  // namespace Engine

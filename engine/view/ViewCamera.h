// A perspective camera on a node: it looks along the node's forward axis with the node's up
// axis up. Screen points are pixels of the virtual screen (View), x to the right and y up
// from the bottom-left corner; a screen point's depth is the distance along the camera's forward axis.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"

namespace Engine {

// A segment from the near plane to the far plane through one screen point.
struct CameraRay {
  Vec3 origin;
  Vec3 direction;  // unit length
  float length = 0;
  Vec3 At(float distance) const { return origin + direction * distance; }
  Vec3 End() const { return At(length); }
};

class ViewCamera : public Attachment {
 public:
  float fov = 60;           // vertical field of view, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;
  LayerMask sees = kAllLayers;  // the layers it draws
  int order = 0;            // drawing order among cameras (lower first)
  bool main = false;
  std::string target;       // a render target's name ("BossCollection"); empty: the screen
  ENGINE_FIELDS(fov, nearPlane, farPlane, sees, order, main, target)

  CameraRay RayThrough(Vec2 screen) const;
  // (x, y) in screen pixels, z the depth along the forward axis.
  Vec3 ScreenToWorld(const Vec3& screenAndDepth) const;
  Vec3 ScreenToWorld(float x, float y, float depth) const { return ScreenToWorld(Vec3{x, y, depth}); }
  // (x, y) in screen pixels and z the depth; a point behind the camera has a negative depth.
  Vec3 WorldToScreen(const Vec3& world) const;

  Vec2 ScreenSize() const;
  float Aspect() const;
  bool Sees(LayerId layer) const { return (sees & LayerBit(layer)) != 0; }

 protected:
  void OnCreated() override;
};

}  // namespace Engine

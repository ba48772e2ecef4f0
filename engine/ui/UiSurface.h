// An interface surface: the root of a tree of interface elements, drawn and hit-tested as
// one layer. Screen surfaces cover the screen and scale their reference size (1080x1920
// pixels) to it; world surfaces lie on their node's plane (x right, y up) in the 3D scene.
// Surfaces are drawn and hit-tested by `order` (higher on top); screen ones above world ones.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Engine {

enum class UiSurfaceMode : uint8_t { Screen, World };
ENGINE_ENUM(UiSurfaceMode, Screen, World)

// How a screen surface scales its reference size to the screen.
enum class UiScaleRule : uint8_t {
  FitInside,  // the whole reference fits: min(width ratio, height ratio)
  FitWidth,   // the reference width fills the screen width
  FitHeight,  // the reference height fills the screen height
  Cover,      // the reference covers the screen: max(width ratio, height ratio)
};
ENGINE_ENUM(UiScaleRule, FitInside, FitWidth, FitHeight, Cover)

class UiSurface final : public Attachment {
 public:
  int order = 0;
  UiSurfaceMode mode = UiSurfaceMode::Screen;
  Vec2 reference{1080, 1920};
  UiScaleRule scaleRule = UiScaleRule::FitInside;
  // World conversions of screen elements: they stand on the world plane z = worldPlaneZ.
  float worldPlaneZ = 0;
  ENGINE_FIELDS(order, mode, reference, scaleRule, worldPlaneZ)

  // Screen pixels per reference pixel (1 for world surfaces: their units are the node's).
  float ScaleFactor() const;
  // The surface in reference pixels (screen surfaces: the screen divided by the scale factor).
  Vec2 Size() const;
  // False for a surface placed inside another one: it is laid out as an element of it.
  bool IsRoot() const;

 protected:
  void OnCreated() override;
};

}  // namespace Engine

// DirectionalLight: the scene's sun. It shines along its node's forward axis with a colour
// and an intensity, and sets the ambient light that every lit surface gets besides. The
// drawing uses the first live one; without one it uses Default().
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Engine {

// What lit shading needs, in world space.
struct LightSetup {
  Vec3 towardLight{0, 1, 0};  // unit vector from a surface towards the light
  Color color = Color::White();
  float intensity = 1;
  Color ambient{0.45f, 0.45f, 0.5f, 1};
};

class DirectionalLight : public Attachment {
 public:
  Color color = Color::White();
  float intensity = 0.65f;
  Color ambient{0.45f, 0.45f, 0.5f, 1};
  ENGINE_FIELDS(color, intensity, ambient)

  LightSetup Setup() const;
  // Light from above, a little from the front and the right: tops brightest, sides told apart.
  static LightSetup Default();
};

}  // namespace Engine

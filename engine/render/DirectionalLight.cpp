// The light's direction from its node; the default sun.
#include "engine/render/DirectionalLight.h"

#include "engine/scene/Node.h"

namespace Engine {

LightSetup DirectionalLight::Setup() const {
  LightSetup setup;
  setup.towardLight = Normalized(-GetNode().Forward());
  setup.color = color;
  setup.intensity = intensity;
  setup.ambient = ambient;
  return setup;
}

LightSetup DirectionalLight::Default() {
  LightSetup setup;
  setup.towardLight = Normalized(Vec3{0.35f, 1.0f, 0.6f});
  setup.intensity = 0.65f;
  return setup;
}

}  // namespace Engine

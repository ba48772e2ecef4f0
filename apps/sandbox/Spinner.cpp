// Spinner: one rotation step a frame, in game time.
#include "apps/sandbox/Spinner.h"

#include "engine/scene/Node.h"

namespace Sandbox {

void Spinner::OnFrame(float dt) {
  Engine::Node& node = GetNode();
  node.SetLocalRotation(Engine::Quat::AngleAxis(degreesPerSecond * dt, Engine::Vec3::Up()) * node.LocalRotation());
}

}  // namespace Sandbox

// Cinematic moves are world-space tweens on the camera's node, owned by this component so no callback outlives it.
#include "game/presentation/CameraCinematic.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

// Tweens the camera to a close-up pose and back, with position and rotation as separate tweens.
// The return rotation is read once here, the return position at each StartEffect, so EndEffect
// needs a StartEffect before it. MoveCamera leaves both stored values alone.
void CameraCinematic::OnFirstFrame() { originRotation = GetNode().Euler(); }

void CameraCinematic::StartEffect() {
  Engine::Node& camera = GetNode();
  originPosition = camera.Position();
  // With the camera at z -10 and position.z 5, the close-up lies at z -15.
  const Engine::Vec3 closeUp{position.x, position.y, originPosition.z - position.z};
  _move = Engine::Animate::Move(camera, closeUp, duration);
  _move.Owner(*this);
  _turn = Engine::Animate::Rotate(camera, rotation, duration);
  _turn.Owner(*this);
}

void CameraCinematic::MoveCamera(const Engine::Vec3& newPos, float time) {
  Engine::Node& camera = GetNode();
  _move = Engine::Animate::Move(camera, camera.Position() - newPos, time);
  _move.Owner(*this);
}

void CameraCinematic::EndEffect(std::function<void()> action) {
  Engine::Node& camera = GetNode();
  _turn = Engine::Animate::Rotate(camera, originRotation, duration);
  _turn.Owner(*this);
  _move = Engine::Animate::Move(camera, originPosition, duration);
  _move.Owner(*this);
  Engine::Ref<CameraCinematic> self(this);
  _move.OnDone([self, action = std::move(action)] {
    if (!self) return;
    // Ends a turn still running, so it cannot overwrite the exact rotation set next.
    if (self->_turn.Alive()) self->_turn.Finish();
    self->GetNode().SetEuler(self->originRotation);
    if (action) action();
  });
}

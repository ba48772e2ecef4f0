// Member moves are plain world-z tweens owned by the member, so a removed member's move ends with it.
#include "game/presentation/ChildMoveFollowCamera.h"

#include "engine/tween/Tweens.h"
#include "game/presentation/MoveFollowCamera.h"

namespace CameraFollow {

void FinishMove(Engine::Tween& move) {
  if (move.Alive()) move.Finish();
}

Engine::Tween MoveDepth(Engine::Attachment& owner, Engine::Node& node, float z, float seconds) {
  Engine::Tween move = Engine::Animate::MoveAxis(node, Engine::Axis::Z, z, seconds);
  move.Owner(owner);
  return move;
}

void Register(ICameraMove& member) {
  if (MoveFollowCamera* camera = MoveFollowCamera::Instance()) camera->AddCameraMoveListener(&member);
}

}  // namespace CameraFollow

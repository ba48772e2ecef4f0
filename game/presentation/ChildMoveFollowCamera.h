// The usual follow-camera member: registers at its first run and moves its depth (z) with
// every camera move, finishing its previous move first so it never lags more than one move.
// Base is Engine::Attachment or derives from it (a scene singleton base for singleton members).
#pragma once

#include <type_traits>

#include "engine/core/Math.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/presentation/ICameraMove.h"

namespace CameraFollow {
// Ends a running member move at its end value (no-op for an empty or ended handle).
void FinishMove(Engine::Tween& move);
// A world-z move of the node to z over seconds, ended with its owner.
Engine::Tween MoveDepth(Engine::Attachment& owner, Engine::Node& node, float z, float seconds);
// Adds the member to the follow camera; the camera's absence is logged by its accessor.
void Register(ICameraMove& member);
}  // namespace CameraFollow

template <class Base = Engine::Attachment>
class ChildMoveFollowCamera : public Base, public ICameraMove {
  static_assert(std::is_base_of_v<Engine::Attachment, Base>, "a camera member is an attachment");

 public:
  void ExecuteMoveCamera(const Engine::Vec3& pos, float duration) override {
    CameraFollow::FinishMove(_currentMove);
    _currentMove = CameraFollow::MoveDepth(*this, this->GetNode(), pos.z, duration);
  }
  Engine::Vec3 GetMemberPosition() override {
    CameraFollow::FinishMove(_currentMove);
    return this->GetNode().Position();
  }
  const Engine::Tween& CurrentMove() const { return _currentMove; }

 protected:
  // Subclasses that override this call it (or CameraFollow::Register) to stay a member.
  void OnFirstFrame() override { CameraFollow::Register(*this); }

  Engine::Tween _currentMove;
};

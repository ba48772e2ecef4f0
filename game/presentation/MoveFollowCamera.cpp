// One camera move tween that later offsets extend; each member is told inside its own guard, in registration order.
#include "game/presentation/MoveFollowCamera.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

// Moves a camera node with one position tween and passes each offset or reset on to the registered
// members. The start pose is recorded when the component is created, so ResetCamera depends on
// this having run. MoveCameraOffset and ResetCamera deal with the camera first, then go through
// TellMembers, where a member that throws is logged and the others are still told.
void MoveFollowCamera::OnCreated() {
  if (!_camera) _camera = GetNode().Get<Engine::ViewCamera>();
  const Engine::Node& camera = CameraNode();
  startPos = camera.Position();
  startEuler = camera.Euler();
}

Engine::Node& MoveFollowCamera::CameraNode() const { return _camera ? _camera->GetNode() : GetNode(); }

int MoveFollowCamera::MemberCount() const {
  return static_cast<int>(
      std::count_if(_cameraMoves.begin(), _cameraMoves.end(), [](const CameraMember& m) { return m.alive.Alive(); }));
}

void MoveFollowCamera::AddCameraMoveListener(ICameraMove* member) {
  if (!member) return;
  auto* trackable = dynamic_cast<Engine::Trackable*>(member);
  if (!trackable) {
    Rt().GetLog().Error("MoveFollowCamera.AddCameraMoveListener: a member must be a scene attachment; not registered");
    return;
  }
  // Dead entries go before the duplicate search, since a new member could sit at a destroyed one's
  // address and be taken for already registered.
  std::erase_if(_cameraMoves, [](const CameraMember& m) { return !m.alive; });
  for (const CameraMember& m : _cameraMoves)
    if (m.move == member) return;
  CameraMember added{trackable, member, {}};
  Engine::CaughtFailure caught;
  // The position is read under guard before the entry is stored, so a member that throws here is
  // not registered at all.
  if (!Engine::TryRun([&] { added.position = member->GetMemberPosition(); }, &caught)) {
    Rt().GetLog().Error("Execute Move Camera Exception " + caught.MessageAndTrace());
    return;
  }
  _cameraMoves.push_back(std::move(added));
}

template <class Tell>
void MoveFollowCamera::TellMembers(Tell&& tell) {
  const std::vector<CameraMember> members = _cameraMoves;  // a member may register another
  for (const CameraMember& member : members) {
    // Checked just before each call, because an earlier member may destroy a later one. A member
    // registered during the round is not in the copy and waits for the next round.
    if (!member.alive) continue;
    Engine::CaughtFailure caught;
    if (!Engine::TryRun([&] { tell(member); }, &caught))
      Rt().GetLog().Error("Execute Move Camera Exception " + caught.MessageAndTrace());
  }
}

void MoveFollowCamera::MoveCameraOffset(const Engine::Vec3& offset, float seconds) {
  if (_currentMove.Running()) {
    // The offset is added to the old end, not to the current position, so no distance is lost: an
    // end at y 5 with offset y 3 becomes 8 wherever the camera is, and seconds 1 gives 2.
    _currentMove.ExtendEnd(_currentMove.End().AsVec3() + offset, seconds * 2);
  } else {
    if (_currentMove.Alive()) _currentMove.Finish();
    Engine::Node& camera = CameraNode();
    _currentMove = Engine::Animate::Move(camera, camera.Position() + offset, seconds);
    _currentMove.Owner(*this);
  }
  TellMembers([&](const CameraMember& member) {
    const Engine::Vec3 p = member.move->GetMemberPosition();
    member.move->ExecuteMoveCamera(p + offset, seconds);
  });
}

void MoveFollowCamera::ResetCamera() {
  // Finished before the pose is set, or a live move could carry the camera away from startPos
  // again.
  if (_currentMove.Alive()) _currentMove.Finish();
  Engine::Node& camera = CameraNode();
  camera.SetPosition(startPos);
  camera.SetEuler(startEuler);
  TellMembers([](const CameraMember& member) { member.move->ExecuteMoveCamera(member.position, 0); });
}

void MoveFollowCamera::ShakeCamera(std::function<void()> endEffect) {
  Engine::Tween shake = Engine::Animate::ShakeRotation(CameraNode(), kShakeSeconds,
                                                       Engine::Vec3{kShakeStrength, kShakeStrength, kShakeStrength},
                                                       kShakeVibrato, kShakeRandomness, true);
  shake.Owner(*this);
  if (endEffect) shake.OnDone(std::move(endEffect));
}

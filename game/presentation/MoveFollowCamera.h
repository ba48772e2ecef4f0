// The follow camera: moves the camera by offsets as rows are cleared and maps are added, and
// drags its registered members along (the crew, the inventory anchor, the scenery, the boss
// stage); also the start-pose reset of a new level and the camera shake of the boss entrance.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/view/ViewCamera.h"
#include "game/core/SceneSingleton.h"
#include "game/presentation/ICameraMove.h"

class MoveFollowCamera : public Quillfen::DesignPattern::SceneSingleton<MoveFollowCamera> {
 public:
  static constexpr float kShakeSeconds = 1;
  static constexpr float kShakeStrength = 2;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90;

  // Set in the scene: the camera (the one on this node when not set); duration is not read.
  Engine::Ref<Engine::ViewCamera> _camera;
  float duration = 1;
  ENGINE_FIELDS(_camera, duration)

  // A member with its position when it registered; held weakly, destroyed members are skipped.
  struct CameraMember {
    Engine::Ref<Engine::Trackable> alive;
    ICameraMove* move = nullptr;  // only used while `alive` holds
    Engine::Vec3 position;
  };
  std::vector<CameraMember> _cameraMoves;  // registration order
  Engine::Vec3 startPos;
  Engine::Vec3 startEuler;

  // Registers a member (a scene attachment) with its current position, once.
  void AddCameraMoveListener(ICameraMove* member);
  // Moves the camera by offset over seconds (a move still running takes the offset on and
  // restarts over twice the time), then every member to its position + offset.
  void MoveCameraOffset(const Engine::Vec3& offset, float seconds);
  // At once: the camera at its start pose, every member at its registered position.
  void ResetCamera();
  // Shakes the camera's rotation for a second, then runs endEffect.
  void ShakeCamera(std::function<void()> endEffect);

  Engine::ViewCamera* Camera() const { return _camera.Get(); }
  // The node that moves: the camera's, or this one's when there is no camera.
  Engine::Node& CameraNode() const;
  const Engine::Tween& CurrentMove() const { return _currentMove; }
  // Registered members still alive.
  int MemberCount() const;

 protected:
  void OnCreated() override;

 private:
  template <class Tell>
  void TellMembers(Tell&& tell);

  Engine::Tween _currentMove;
};

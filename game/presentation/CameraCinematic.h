// The cinematic camera moves of the boss entrance, the boss hit effects and the soldier fight:
// a close-up pose taken over `duration`, extra moves, and the way back to the pose it left.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneSingleton.h"

class CameraCinematic : public Quillfen::DesignPattern::SceneSingleton<CameraCinematic> {
 public:
  // Set in the scene: seconds of the moves, the close-up pose (z is a distance back from the
  // camera's current z) and its rotation angles.
  float duration = 1;
  Engine::Vec3 position;
  Engine::Vec3 rotation;
  ENGINE_FIELDS(duration, position, rotation)

  // The pose to return to: the position taken at StartEffect, the rotation at the first run.
  Engine::Vec3 originPosition;
  Engine::Vec3 originRotation;

  // Remembers where the camera is and moves and turns it to the close-up pose.
  void StartEffect();
  // Moves the camera by -newPos over time seconds.
  void MoveCamera(const Engine::Vec3& newPos, float time);
  // Turns and moves back to the origin pose; when the move ends the rotation is set exactly
  // and action runs.
  void EndEffect(std::function<void()> action);

 protected:
  void OnFirstFrame() override;

 private:
  Engine::Tween _move;
  Engine::Tween _turn;
};

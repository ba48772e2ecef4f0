// A miner's working speed: the saved speed upgrade x the first ability's speed of its level,
// raised by the collected mining-speed skill, written as its animation's "Speed"; taps add
// short boosts on top.
#pragma once

#include <any>
#include <string_view>

#include "engine/motion/MotionPlayer.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/ObjectStateManager.h"
#include "game/config/CharacterData.h"

class SpeedPowerUpController : public Engine::Attachment {
 public:
  static constexpr std::string_view SPEED_KEY = "Speed";  // the animation parameter written
  static constexpr float kBoostFactor = 2;                // a boost without data
  static constexpr float kBoostSeconds = 0.5f;

  float currentSpeed = 0;

  // A speed record (PowerUpData): currentSpeed = v + b x v, v = value x the first ability's
  // speed of the miner's level (value alone without a controller; factor 1 and an error line
  // when the level has no ability), b = the mining-speed skill / 100; then "Speed". No data
  // (as SOLIDERS_MOVE sends), nothing.
  void UpdateSpeedUp(const std::any& data);
  // Factor and seconds from a two-number array, or 2 for 0.5 s without data: "Speed" =
  // factor x currentSpeed, back to currentSpeed when the wait (whole milliseconds) ends.
  void UpdateSpeedTemporary(const std::any& data);
  // UpdateSpeedUp with the saved speed record; at the first run and after level changes.
  void Initalize();
  void OnUpdateSpeed() { Initalize(); }

  // The speed factor of the miner's level: its first ability's speed (see UpdateSpeedUp).
  float AbilitySpeed();
  Engine::MotionPlayer* Animator();
  ObjectStateManager* Controller();

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  void WriteSpeed(float speed);
  // The miner's current level data through its controller (on this node or above); nullptr
  // without a controller.
  const DataLoader::Runtime::ObjectData* MinerLevelData();
  void OnSpeedKey(const std::any& data) { UpdateSpeedUp(data); }
  void OnSpeedTemporaryKey(const std::any& data) { UpdateSpeedTemporary(data); }

  Engine::Ref<ObjectStateManager> _controller;
  Engine::Ref<Engine::MotionPlayer> _animator;
  bool _subscribed = false;
};

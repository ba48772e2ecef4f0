// The animation component every character uses: requests cross-fade the model's motion player
// (0.1 s, always starting the state again), "Speed" sets the playback rate, and the clips'
// events of the player below reach the event source.
#pragma once

#include <span>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/motion/MotionSet.h"
#include "engine/scene/Ref.h"
#include "game/characters/BaseAnimation.h"

class AnimationCharacterFarmeByFarme : public BaseAnimation {
 public:
  static constexpr float kCrossFadeSeconds = 0.1f;
  static constexpr std::string_view SPEED_PARAMETER = "Speed";

  // The motion player found below this component (itself included) when it is created.
  Engine::Ref<Engine::MotionPlayer> animator;
  std::string animName;  // the name last requested, repeats included

  // The base's bookkeeping, then "Change animation <name>", a 0.1 s cross-fade to the state of
  // that name (even when it is the one playing; `loop` is ignored) and the model's local
  // rotation back to zero.
  void ChangeAnim(const std::string& nameAnim, bool loop) override;
  void SetSpeed(float speed) override;
  // The first clip named animName; else the clip now playing; 0 without either.
  float GetAnimationLength() const override;
  // Replaces the player's set by the one at dataLoad.path.
  void OnLoad(const AnimationData& dataLoad) override;

  // The clip list of the player's set, as read at creation (empty without a player).
  std::span<const Engine::MotionClip> AnimationClips() const;
  // The player, looked up again below the component when it was not found at creation.
  Engine::MotionPlayer* Animator();

 protected:
  void OnCreated() override;

 private:
  void FindAnimator();

  Engine::Handle<Engine::MotionSet> animationClips;  // the set whose clips were read at creation
};

// The animation adapter of soldiers: a state id picks one of eleven fixed animation names.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/BaseAnimation.h"

class ObjectAnimation : public Engine::Attachment {
 public:
  static constexpr std::array<std::string_view, 11> lstAnimRandom = {
      "JumpAppear", "Move", "Attack", "Lose", "Move", "Idle", "Win", "Idle", "Upgrade", "Shoot", "Idle"};

  // The event source; found below this component's node when it is created if not set.
  Engine::Ref<BaseAnimation> animation;
  ENGINE_FIELDS(animation)

  // "Change anim : <name>" and plays entry `state`. An id outside 0..10 is a warning and the
  // animation stays as it is (both operations).
  void ChangeAnimation(int state, bool loop);
  // Plays entry `value`, then sets this node's local height to 0.
  void RunAnimation(int value, bool loop);

  BaseAnimation* Animation();

 protected:
  void OnCreated() override;

 private:
  bool Play(int state, bool loop, bool logChange);
};

// The animation adapter of miners and the boss: a state id plays the animation state named
// after it ("Attack", "MoveBackMiner"); an id without a name plays its number as text.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/BaseAnimation.h"
#include "game/characters/ObjectState.h"

class EnumObjectAnimation : public Engine::Attachment {
 public:
  // The event source; found below this component's node when it is created if not set.
  Engine::Ref<BaseAnimation> animation;
  ENGINE_FIELDS(animation)

  // Warning "Change anim : <name>", then plays the state's name.
  void ChangeAnimation(ObjectState state, bool loop);
  // Plays the state's name without the log, then sets this node's local height to 0.
  void RunAnimation(ObjectState value, bool loop);
  // Forwards to the event source; 0 without one.
  float GetAnimationLength() const;

  // The event source (looked up again below the node when it was not there at creation).
  BaseAnimation* Animation();

 protected:
  void OnCreated() override;
};

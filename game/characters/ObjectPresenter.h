// A decorative character: when it first runs it walks ("Move") six times in ten, otherwise it
// plays its jump ("JumpAppear"), looping.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/ObjectAnimation.h"

class ObjectPresenter : public Engine::Attachment {
 public:
  static constexpr int kMoveBelow = 6;  // a roll in [0, 10) below this walks

  Engine::Ref<ObjectAnimation> objectAnimation;  // this node's when not set
  ENGINE_FIELDS(objectAnimation)

 protected:
  void OnFirstFrame() override;
};

// A spawned one-shot effect's timer: its scene object is destroyed `time` seconds of game time
// after SetTime.
#pragma once

#include "engine/scene/Attachment.h"

class EffectAutoDestroy : public Engine::Attachment {
 public:
  static constexpr float kOneShotSeconds = 3;  // what spawners of one-shot effects give

  void SetTime(float time);
};

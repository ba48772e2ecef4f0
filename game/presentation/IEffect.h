// An effect placed under a scene object (particles, a sound): the object's owners collect
// every IEffect among its children and play or stop them together.
#pragma once

#include "game/config/CharacterData.h"

class IEffect {
 public:
  virtual ~IEffect() = default;
  virtual void Stop() = 0;
  virtual void Restart() = 0;
  virtual void Play(bool play) = 0;
  virtual void Pause() = 0;
  virtual void Load(const DataLoader::Runtime::Info& data) = 0;
};

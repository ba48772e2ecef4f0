// A particle effect of a world object: loads its template when it first runs; Play restarts
// it whatever the flag.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "game/presentation/BaseVFXEffect.h"

class ObjectEffect : public BaseVFXEffect {
 public:
  std::string pathParticleSystem;  // set in the scene
  ENGINE_FIELDS(pathParticleSystem)

  void Play(bool play) override;

 protected:
  void OnFirstFrame() override;
};

// A sound effect placed on a scene object: its owner tells it to play with the other effects
// (a block's hit), and it plays its key once through the sound controller.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "game/presentation/IEffect.h"

class ObjectSound : public Engine::Attachment, public IEffect {
 public:
  std::string pathSound;  // a sound key, set in the template
  ENGINE_FIELDS(pathSound)

  // Plays pathSound at volume 1 when play is true.
  void Play(bool play) override;
  // A one-shot cannot be held: the other effect operations do nothing.
  void Stop() override {}
  void Restart() override {}
  void Pause() override {}
  void Load(const DataLoader::Runtime::Info& /*data*/) override {}
};

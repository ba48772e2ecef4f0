// A particle effect placed on a scene object: loads an effect template as a child and plays,
// pauses, stops or restarts it (every emitter of the instance together).
#pragma once

#include <string_view>

#include "engine/fx/FxEmitter.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/presentation/IEffect.h"

class BaseVFXEffect : public Engine::Attachment, public IEffect {
 public:
  Engine::Ref<Engine::Node> vfx;  // the instance last loaded; empty until a load succeeds

  // An instance of the template at data.pathResource as a child of this node becomes vfx.
  // A template that does not load leaves vfx as it was (every call then does nothing).
  void Load(const DataLoader::Runtime::Info& data) override;
  void LoadPath(std::string_view path);
  // From time 0 (below the instance too), playing.
  void Restart() override;
  // Plays when play is true; false does nothing.
  void Play(bool play) override;
  void Pause() override;
  void Stop() override;

  // The effect of vfx (the first emitter at or below it), or nullptr.
  Engine::FxEmitter* Emitter() const;
};

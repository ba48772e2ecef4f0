// Registration of the sound and effect classes and the methods files may bind to.
#include "engine/fx/MediaTypes.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/fx/FxEmitter.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

void RegisterMediaTypes(TypeRegistry& registry) {
  registry.Add<SoundPlayer>("SoundPlayer").Method("Play", &SoundPlayer::Play).Method("Stop", &SoundPlayer::Stop);
  registry.Add<FxEmitter>("FxEmitter")
      .Method("Play", &FxEmitter::Play)
      .Method("Pause", &FxEmitter::Pause)
      .Method("Stop", &FxEmitter::Stop)
      .Method("Restart", &FxEmitter::Restart);
}

}  // namespace Engine

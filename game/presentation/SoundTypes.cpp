// Registration of the sound and vibration classes; their scene-set fields come from ENGINE_FIELDS.
#include "game/presentation/SoundTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/ObjectSound.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/VibrateController.h"

void RegisterSoundTypes(Engine::TypeRegistry& registry) {
  registry.Add<SoundController>("SoundController");
  registry.Add<VibrateController>("VibrateController");
  registry.Add<ObjectSound>("ObjectSound");
}

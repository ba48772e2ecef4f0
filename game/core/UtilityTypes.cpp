// Registration of the shared utilities' scene classes under their file names.
#include "engine/scene/TypeRegistry.h"
#include "game/core/MultiRandomBar.h"

namespace Core {

void RegisterUtilityTypes(Engine::TypeRegistry& registry) { registry.Add<Gravelhorn::Random::MultiRandomBar>("MultiRandomBar"); }

}  // namespace Core

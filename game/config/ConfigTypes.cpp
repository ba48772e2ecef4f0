// Registration of the configuration hub.
#include "game/config/ConfigTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/config/DataConfigLoader.h"

namespace DataLoader::Runtime {

void RegisterConfigTypes(Engine::TypeRegistry& registry) { registry.Add<DataConfigLoader>("DataConfigLoader"); }

}  // namespace DataLoader::Runtime

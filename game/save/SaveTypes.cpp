// Registration of the saved-progress hub.
#include "game/save/SaveTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/save/GameDataLoader.h"

namespace Controller {

void RegisterSaveTypes(Engine::TypeRegistry& registry) { registry.Add<GameDataLoader>("GameDataLoader"); }

}  // namespace Controller

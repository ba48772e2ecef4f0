// Registration of the factory and scenery classes; scene-set fields come from ENGINE_FIELDS.
#include "game/map/SceneryTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/map/CreateController.h"
#include "game/map/EnvironmentInformation.h"
#include "game/map/GenerateEnvironmentController.h"

void RegisterSceneryTypes(Engine::TypeRegistry& registry) {
  registry.Add<CreateController>("CreateController");
  registry.Add<GenerateEnvironmentController>("GenerateEnvironmentController");
  registry.Add<EnvironmentInformation>("EnvironmentInformation");
}

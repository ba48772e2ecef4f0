// Registration of the map builder.
#include "game/map/MapBuildTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/map/GenerateEnvironmentController.h"
#include "game/map/GenerateMapController.h"
#include "game/presentation/CameraCinematic.h"

void RegisterMapBuildTypes(Engine::TypeRegistry& registry) { registry.Add<GenerateMapController>("GenerateMapController"); }

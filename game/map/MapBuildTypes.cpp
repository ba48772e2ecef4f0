// Registration of the map builder, the taps and the bomb.
#include "game/map/MapBuildTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/map/BoomStateManager.h"
#include "game/map/CameraRaycast.h"
#include "game/map/GenerateEnvironmentController.h"
#include "game/map/GenerateMapController.h"
#include "game/map/PickaxeEffect.h"
#include "game/map/TapToCube.h"
#include "game/presentation/CameraCinematic.h"

// Ties each class to the text name by which the registry knows it. These names are the link to the
// data: the asset rules look for the same "TapTo..." and "BoomStateManager" strings in the block
// templates, so renaming one here means changing it there too.
void RegisterMapBuildTypes(Engine::TypeRegistry& registry) {
  registry.Add<GenerateMapController>("GenerateMapController");
  registry.Add<CameraRaycast>("CameraRaycast");
  registry.Add<TapToCube>("TapToCube");
  registry.Add<TapToItem>("TapToItem");
  registry.Add<TapToItemOption>("TapToItemOption");
  registry.Add<TapToTNT>("TapToTNT");
  registry.Add<PickaxeEffect>("PickaxeEffect");
  registry.Add<ResourceStateMachine::BoomStateManager>("BoomStateManager");
}

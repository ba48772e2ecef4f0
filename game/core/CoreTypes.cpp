// Registration of the core services' classes.
#include "game/core/CoreTypes.h"

#include "engine/runtime/EngineTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/AnimationAbilityTypes.h"
#include "game/characters/CharacterAssetRules.h"
#include "game/characters/MinerTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/core/CooldownSystem.h"
#include "game/core/MultiRandomBar.h"
#include "game/core/ObjectPool.h"
#include "game/economy/EconomyAssetRules.h"
#include "game/economy/EconomyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/map/MapAssetRules.h"
#include "game/map/MapBuildTypes.h"
#include "game/map/MapCoreTypes.h"
#include "game/map/PickupTypes.h"
#include "game/map/SceneryTypes.h"
#include "game/presentation/CameraTypes.h"
#include "game/presentation/SoundAssetRules.h"
#include "game/presentation/SoundTypes.h"
#include "game/save/SaveTypes.h"
#include "game/ui/PopupAssetRules.h"
#include "game/ui/UiTypes.h"

namespace Core {

// Hands one registry to the type function of each area in turn. A new scene class is added inside
// its area's function; a new area needs its header included above and a call here.
void RegisterCoreTypes() {
  Engine::RegisterEngineTypes();
  // Bound by reference so that the calls below fill the global registry itself; names added to a
  // copy would not be seen through Global().
  auto& registry = Engine::TypeRegistry::Global();
  // Adds CooldownManager beside its base CooldownSystem, though it has no members of its own, so
  // scene files may use either name.
  Cooldown::RegisterCooldownTypes(registry);
  PoolingObject::Runtime::RegisterPoolTypes(registry);
  RegisterUtilityTypes(registry);
  DataLoader::Runtime::RegisterConfigTypes(registry);
  Controller::RegisterSaveTypes(registry);
  RegisterMapCoreTypes(registry);
  RegisterPickupTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterSceneryTypes(registry);
  RegisterCameraTypes(registry);
  RegisterSoundTypes(registry);
  RegisterMapBuildTypes(registry);
  RegisterAnimationAbilityTypes(registry);
  RegisterMinerTypes(registry);
  RegisterFlowTypes(registry);
  // The asset rule functions take no registry and are called apart from the type functions.
  AddMapAssetRules();
  AddSoundAssetRules();
  AddCharacterAssetRules();
  AddEconomyAssetRules();
  RegisterUiTypes(registry);
  AddPopupAssetRules();
}

}  // namespace Core

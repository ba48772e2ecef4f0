// One registration call for the map core's attachment classes.
#include "game/map/MapCoreTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/characters/CharacterInformation.h"
#include "game/flow/LevelRateManager.h"
#include "game/map/MapTargetObject.h"
#include "game/map/ResourceStateManager.h"
#include "game/map/TargetManager.h"
#include "game/map/TargetObject.h"

// Ties each class to the text name by which the registry knows it, leaving out the C++ namespace.
// MapTargetObject has an entry of its own although it adds nothing to its base, because a name
// stands for exactly one class.
void RegisterMapCoreTypes(Engine::TypeRegistry& registry) {
  registry.Add<TargetObject>("TargetObject");
  registry.Add<MapTargetObject>("MapTargetObject");
  registry.Add<TargetManager>("TargetManager");
  registry.Add<ResourceStateMachine::ResourceStateManager>("ResourceStateManager");
  registry.Add<CharacterInformation>("CharacterInformation");
  registry.Add<Level::LevelRate>("LevelRate");
  registry.Add<Level::LevelRateManager>("LevelRateManager");
}

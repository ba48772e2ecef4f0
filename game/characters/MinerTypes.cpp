// One registration call for the miner, its drag handle, the crew and the hole's pull.
#include "game/characters/MinerTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/DragDropObject.h"
#include "game/characters/GunnerStateManager.h"
#include "game/characters/HeroManager.h"
#include "game/characters/ObjectMovement.h"
#include "game/characters/SpawnZoneController.h"

void RegisterMinerTypes(Engine::TypeRegistry& registry) {
  registry.Add<CharaterStateManager>("CharaterStateManager");
  registry.Add<DragDropObject>("DragDropObject");
  registry.Add<GunnerStateManager>("GunnerStateManager");
  registry.Add<HeroManager>("HeroManager");
  registry.Add<SpawnZoneController>("SpawnZoneController");
  registry.Add<ObjectMovement>("ObjectMovement");
}

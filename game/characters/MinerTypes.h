// Registers the miner and crew classes for scene and template files: "CharaterStateManager",
// "DragDropObject", "GunnerStateManager", "HeroManager", "SpawnZoneController", "ObjectMovement".
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterMinerTypes(Engine::TypeRegistry& registry);

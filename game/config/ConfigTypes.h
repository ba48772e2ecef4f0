// Registers the configuration hub's scene class with the type registry.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace DataLoader::Runtime {

// "DataConfigLoader", with its scene fields _ClearMinerAndUpgrade and DmgBoomLevel.
void RegisterConfigTypes(Engine::TypeRegistry& registry);

}  // namespace DataLoader::Runtime

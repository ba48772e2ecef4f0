// Registers the map's targets and blocks, the character identity and the drop chances for
// scene and template files.
#pragma once

namespace Engine {
class TypeRegistry;
}

// "TargetObject", "MapTargetObject", "TargetManager", "ResourceStateManager",
// "CharacterInformation", "LevelRate", "LevelRateManager".
void RegisterMapCoreTypes(Engine::TypeRegistry& registry);

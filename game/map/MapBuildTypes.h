// Registers the map builder's scene class with the type registry.
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterMapBuildTypes(Engine::TypeRegistry& registry);

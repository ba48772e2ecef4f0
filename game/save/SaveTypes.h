// Registers the saved-progress hub's scene class with the type registry.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Controller {

// "GameDataLoader".
void RegisterSaveTypes(Engine::TypeRegistry& registry);

}  // namespace Controller

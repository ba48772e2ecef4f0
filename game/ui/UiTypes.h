// Registers the interface classes (popups, the popup manager, the gameplay display) so scene
// and template files can name them.
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterUiTypes(Engine::TypeRegistry& registry);

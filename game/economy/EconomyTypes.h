// Registers the upgrade buttons and the income timer with the type registry, so scene and
// template files can name them.
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterEconomyTypes(Engine::TypeRegistry& registry);

// Registers the classes of character animation and presentation, the ability framework and its
// kinds, the strike's scenery helpers, the character effects and sounds, and the mining speed,
// so scene and template files (and level data) can name them.
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterAnimationAbilityTypes(Engine::TypeRegistry& registry);

// Registers the sound and effect attachment classes (SoundPlayer, FxEmitter) with the type
// registry, so scene and template files can name them and bind signals to their methods.
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterMediaTypes(TypeRegistry& registry);

}  // namespace Engine

// Registers the core services' scene classes (and, first, the engine's) with the type
// registry, so scene and template files can name them.
#pragma once

namespace Core {

void RegisterCoreTypes();

}  // namespace Core

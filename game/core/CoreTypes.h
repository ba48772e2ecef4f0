// Registers the core services' scene classes with the type registry, so scene and template
// files can name them.
#pragma once

namespace Core {

void RegisterCoreTypes();

}  // namespace Core

// Registers every engine attachment class that scene and template files may name, and the
// engine's own asset-check rules. Called once at start-up, before any scene loads.
#pragma once

namespace Engine {

void RegisterEngineTypes();

}  // namespace Engine

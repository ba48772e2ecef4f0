// The development scenes: "Sandbox" exercises the core services on every frame; the game
// scene "Prototype" holds the map sandbox until the level start replaces it.
#pragma once

namespace Sandbox {

inline constexpr const char* kSceneName = "Sandbox";  // the kernel sandbox
inline constexpr const char* kGameSceneName = "Prototype";
void RegisterSandboxTypes();

}  // namespace Sandbox

// The scenes: "Sandbox" exercises the core services on every frame; "Prototype" is the game
// with its real level start; "MapSandbox" is the game scene with the map sandbox's director
// (scripted strikers, or the crew, on a map built at rest) for the map tests and benchmarks.
#pragma once

namespace Sandbox {

inline constexpr const char* kSceneName = "Sandbox";  // the kernel sandbox
inline constexpr const char* kGameSceneName = "Prototype";
inline constexpr const char* kMapSandboxSceneName = "MapSandbox";
void RegisterSandboxTypes();

}  // namespace Sandbox

// The sandbox scene that the game starts in until the mining map exists: a few attachments
// that exercise the core services on every frame.
#pragma once

namespace Sandbox {

inline constexpr const char* kSceneName = "Sandbox";
inline constexpr const char* kMapSceneName = "MapSandbox";
void RegisterSandboxTypes();

}  // namespace Sandbox

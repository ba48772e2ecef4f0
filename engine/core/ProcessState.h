// The one reset of process-wide state. Holders of process-wide state (the bus, caches,
// registries, outcome flags) register a reset here when they are first made; tests and
// runtime teardown call ResetAll so no state leaks from one game into the next.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine::ProcessState {

// Registers (or replaces) the reset under this key.
void OnReset(std::string_view key, std::function<void()> reset);
// Runs every registered reset, in registration order.
void ResetAll();

}  // namespace Engine::ProcessState

// Haptic pulses: counted and traced; no back end drives a motor yet.
#include "engine/platform/Haptics.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"

namespace Engine {

Haptics& Haptics::Of(Runtime& runtime) { return SystemOf<Haptics>(runtime); }

void Haptics::Pulse() {
  const uint64_t frame = Rt().GetClock().Frame();
  _frames.push_back(frame);
  Rt().GetTrace().Record("haptics", fmt::format("pulse @{}", frame));
}

}  // namespace Engine

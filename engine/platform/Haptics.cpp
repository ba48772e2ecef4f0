// Haptic pulses: counted and traced; no back end drives a motor yet.
#include "engine/platform/Haptics.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"

namespace Engine {

Haptics& Haptics::Of(Runtime& runtime) {
  Haptics& haptics = SystemOf<Haptics>(runtime);
  haptics._runtime = &runtime;
  return haptics;
}

void Haptics::Pulse() {
  Runtime* rt = _runtime ? _runtime : CurrentRuntime();
  const uint64_t frame = rt ? rt->GetClock().Frame() : 0;
  _frames.push_back(frame);
  if (rt) rt->GetTrace().Record("haptics", fmt::format("pulse @{}", frame));
}

}  // namespace Engine

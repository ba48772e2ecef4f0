// Device vibration: the platform's standard short pulse. Every pulse is counted and goes to
// the runtime trace ("haptics", "pulse @<frame>"); headless and on desktops nothing shakes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace Engine {

class Runtime;

class Haptics final : public EngineSystem {
 public:
  static Haptics& Of(Runtime& runtime);

  void Pulse();
  uint64_t Count() const { return _frames.size(); }
  // The frame of each pulse, in order.
  const std::vector<uint64_t>& PulseFrames() const { return _frames; }

 private:
  std::vector<uint64_t> _frames;
};

}  // namespace Engine

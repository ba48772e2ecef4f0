// The platform services of the browser page, run in the platform pass: vibration pulses go
// to navigator.vibrate, and the addresses the game asked to open (recorded by the
// AddressOpener, which checks them first) go to window.open, for http, https and mailto only.
#pragma once

#include <cstddef>

#include "engine/runtime/EngineSystem.h"

namespace Engine {

class PageServices final : public EngineSystem {
 public:
  static constexpr int kPulseMilliseconds = 20;

  size_t Opened() const { return _opened; }
  size_t Vibrations() const { return _vibrations; }
  void OnPlatform(Runtime& runtime) override;

 private:
  size_t _pulsesSeen = 0;
  size_t _requestsSeen = 0;
  size_t _opened = 0;
  size_t _vibrations = 0;
};

}  // namespace Engine

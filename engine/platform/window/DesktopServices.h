// The platform services of a windowed desktop game, run in the platform pass: vibration
// pulses are logged (a desktop has no motor), and the addresses the game asked to open
// (recorded by the AddressOpener, which checks them first) go to the desktop's browser or
// mail program through SDL, for http, https and mailto only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/EngineSystem.h"

namespace Engine {

class DesktopServices final : public EngineSystem {
 public:
  // Hands an address to the desktop: empty when it was taken, else why not. Default: SDL_OpenURL.
  using Launcher = std::function<std::string(const std::string& address)>;

  explicit DesktopServices(Launcher launcher = {});

  size_t Launched() const { return _launched; }
  void OnPlatform(Runtime& runtime) override;

 private:
  Launcher _launcher;
  size_t _pulsesSeen = 0;
  size_t _requestsSeen = 0;
  size_t _launched = 0;
};

}  // namespace Engine

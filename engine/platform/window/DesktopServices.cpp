// Pulses and address requests picked up from the headless services' records each frame.
#include "engine/platform/window/DesktopServices.h"

#include <SDL.h>
#include <fmt/format.h>


#include "engine/platform/Haptics.h"
#include "engine/platform/OpenAddress.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {


// Turns SDL's result code into the Launcher contract: 0 becomes an empty string, anything else the
// text SDL left in SDL_GetError.
std::string OpenWithSdl(const std::string& address) {
  return SDL_OpenURL(address.c_str()) == 0 ? std::string() : std::string(SDL_GetError());
}

}  // namespace

// An empty std::function tests false, so the default argument selects OpenWithSdl and _launcher
// always has something to call.
DesktopServices::DesktopServices(Launcher launcher) : _launcher(launcher ? std::move(launcher) : Launcher(OpenWithSdl)) {}

void DesktopServices::OnPlatform(Runtime& runtime) {
  if (const auto* haptics = runtime.FindSystem<Haptics>()) {
    const auto& frames = haptics->PulseFrames();
    // one line per frame that pulsed
    while (_pulsesSeen < frames.size()) {
      // Groups the run of equal frame numbers that starts at the cursor. With frames 10, 10, 12
      // and _pulsesSeen at 0, this logs 2 pulses at frame 10, then 1 pulse at frame 12. The cursor
      // is a member, so the next call starts after the last pulse logged.
      const uint64_t frame = frames[_pulsesSeen];
      size_t count = 0;
      for (; _pulsesSeen < frames.size() && frames[_pulsesSeen] == frame; ++_pulsesSeen) ++count;
      runtime.GetLog().Info(fmt::format("Vibration: {} pulse{} at frame {} (a desktop has no motor)", count,
                                        count == 1 ? "" : "s", frame));
    }
  }
  const auto* opener = runtime.FindSystem<AddressOpener>();
  if (!opener) return;
  // refused ones were logged already; launched ones were opened elsewhere
  opener->TakeNewRequests(_requestsSeen, [&](const AddressRequest& request) {
    if (!IsBrowserOpenableAddress(request.address)) {
      runtime.GetLog().Error(fmt::format(
          "Refused to open the address '{}' on the desktop: only http://, https:// and mailto: addresses are opened",
          request.address.substr(0, 200)));
      // Leaves only this callback, so the launcher never sees the address and _launched stays as
      // it was.
      return;
    }
    const std::string failure = _launcher(request.address);
    if (failure.empty()) ++_launched;
    else runtime.GetLog().Error(fmt::format("Could not open the address '{}': {}", request.address.substr(0, 200), failure));
  });
}

}  // namespace Engine

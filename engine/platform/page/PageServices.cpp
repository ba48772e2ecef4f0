// Pulses and address requests picked up from the headless services' records each frame.
#include "engine/platform/page/PageServices.h"

#include <emscripten.h>
#include <fmt/format.h>


#include "engine/platform/Haptics.h"
#include "engine/platform/OpenAddress.h"
#include "engine/runtime/Runtime.h"

namespace {

// Pulses of one frame become one vibration; a browser without a motor (or one that wants a
// tap first) answers false.
EM_JS(int, PageVibrate, (int milliseconds), {
  try {
    return typeof navigator.vibrate === "function" && navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// A new tab that cannot reach back into the game (with noopener the browser answers null
// whether or not it opened one, so there is nothing to check).
EM_JS(void, PageOpenWindow, (const char* address), {
  try {
    window.open(UTF8ToString(address), "_blank", "noopener");
  } catch (e) {
    err("window.open failed: " + e);
  }
});


}  // namespace

namespace Engine {

void PageServices::OnPlatform(Runtime& runtime) {
  if (const auto* haptics = runtime.FindSystem<Haptics>()) {
    if (_pulsesSeen < haptics->PulseFrames().size()) {
      _pulsesSeen = haptics->PulseFrames().size();
      if (PageVibrate(kPulseMilliseconds) != 0) ++_vibrations;
    }
  }
  const auto* opener = runtime.FindSystem<AddressOpener>();
  if (!opener) return;
  // refused ones were logged already; launched ones were opened elsewhere
  opener->TakeNewRequests(_requestsSeen, [&](const AddressRequest& request) {
    if (!IsBrowserOpenableAddress(request.address)) {
      runtime.GetLog().Error(fmt::format(
          "Refused to open the address '{}' in the browser: only http://, https:// and mailto: addresses are opened",
          request.address.substr(0, 200)));
      return;
    }
    PageOpenWindow(request.address.c_str());
    ++_opened;
  });
}

}  // namespace Engine

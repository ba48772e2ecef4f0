// The address passes the engine's opener check first; the opener hands it over as one argument, never a shell.
#include "game/ui/PopupUpDateVersion.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/platform/OpenAddress.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// Keeps the address from a std::string, C string or std::string_view payload and ties the button's
// press to OpenStore, which hands the address to the platform only after the opener check accepts
// it.
void PopupUpDateVersion::InitializePopup(const std::any& data) {
  if (const auto* s = std::any_cast<std::string>(&data)) _address = *s;
  else if (const auto* c = std::any_cast<const char*>(&data)) _address = *c ? *c : "";
  else if (const auto* v = std::any_cast<std::string_view>(&data)) _address = std::string(*v);
  else _address.clear();
  if (!btnClickOk) {
    Rt().GetLog().Error(fmt::format("PopupUpDateVersion on '{}' has no btnClickOk", GetNode().Path()));
    return;
  }
  // Showing the popup again runs this again; without dropping the earlier listener, one press
  // would call OpenStore once per showing.
  if (_press) btnClickOk->RemovePress(_press);
  Engine::Ref<PopupUpDateVersion> self(this);
  _press = btnClickOk->AddPress([self] {
    if (self) self->OpenStore();
  });
}

void PopupUpDateVersion::OpenStore() {
  if (!Engine::IsOpenableAddress(_address)) {
    // The log line carries at most the first 200 characters of the address.
    Rt().GetLog().Error(fmt::format("PopupUpDateVersion: the store address '{}' is not an https:// or store address; "
                                    "nothing is opened",
                                    _address.substr(0, 200)));
    return;
  }
  Engine::OpenAddress(_address);
}

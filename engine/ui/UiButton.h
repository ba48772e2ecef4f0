// A button: a press (pointer down and up again over it) calls its listeners, in the order
// added, unless it or a group above it is not interactive. Presses are dispatched in the
// pointer pass of the frame, whatever the time scale. The tint colours what is drawn.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Signal.h"

namespace Engine {

class UiButton final : public Attachment {
 public:
  bool interactive = true;
  Color tint = Color::White();
  Signal<> onPress;  // templates bind methods here by name
  ENGINE_FIELDS(interactive, tint, onPress)

  ListenerId AddPress(std::function<void()> listener) { return onPress.Connect(std::move(listener)); }
  void RemovePress(ListenerId id) { onPress.Disconnect(id); }
  void ClearPresses() { onPress.Clear(); }
  size_t PressListenerCount() const { return onPress.Count(); }

  // Interactive here and in every group above, and live.
  bool Interactable() const;
  // Calls the listeners if interactable; false if not.
  bool Press();
  uint64_t PressCount() const { return _presses; }

 private:
  uint64_t _presses = 0;
};

}  // namespace Engine

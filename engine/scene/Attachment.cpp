// Attachment: requests forwarded to the runtime that owns its node.
#include "engine/scene/Attachment.h"

#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

// Forwards an attachment's requests to the runtime, which it reaches through its node. SetEnabled
// and Wants store their value first, so without a node the value is kept and nobody is told.
// Remove, Stop and StopAll do nothing without a node.
std::string_view AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::Quit: return "quit";
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
    case AppEvent::Paused: return "paused";
    case AppEvent::Resumed: return "resumed";
  }
  return "?";
}

Runtime& Attachment::Rt() const { return _node->Rt(); }

void Attachment::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_node) Rt().Refresh(*this);
}

void Attachment::Remove() {
  if (_node) Rt().RequestRemove(*this);
}

void Attachment::Wants(TickMask mask) {
  // Just the newly asked bits go to the runtime: with ticks at 1, a mask of 3 gives added 2, and
  // repeating the call gives 0 and sends nothing.
  const TickMask added = static_cast<TickMask>(mask & ~_ticks);
  _ticks = _ticks | mask;
  if (_node && added) Rt().NoteTicks(*this, added);
}

RoutineId Attachment::Start(Routine routine, bool stopWhenOff) {
  // 0 is the id for a routine that was not started.
  if (!_node || _gone) return 0;
  return Rt().GetRoutines().Start(std::move(routine), this, stopWhenOff);
}

void Attachment::Stop(RoutineId id) {
  if (_node) Rt().GetRoutines().Stop(id);
}

void Attachment::StopAll() {
  if (_node) Rt().GetRoutines().StopOwnedBy(*this);
}

std::string Attachment::ClassName() const {
  if (const TypeInfo* info = TypeRegistry::Global().Of(*this)) return info->name;
  return SimpleTypeName(typeid(*this));
}

}  // namespace Engine

// Events queue per platform pass; the pointer pass runs the interface, then the shape picker and capture.
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Ui.h"
#include "engine/view/View.h"

namespace Engine {

// Turns queued input events into per-pass pointer and key state, then routes the pointer to the
// interface and to scene shapes. OnPlatform must run before OnPointer, which reads the flags and
// delta it sets. A press that picks a shape captures its node, and later drags and the release go
// there wherever the pointer is.
Input& Input::Of(Runtime& runtime) { return SystemOf<Input>(runtime); }

void Input::InjectAfter(int frames, const InputEvent& event) {
  // Zero or negative frames mean the next pass: queued after pass 5, the event is due at 6.
  _pending.push_back({_platformPasses + 1 + std::max(0, frames), event});
}

void Input::OnPlatform(Runtime&) {
  ++_platformPasses;
  _pointer.pressedNow = false;
  _pointer.releasedNow = false;
  _keyNow.fill(0);
  const Vec2 before = _pointer.screen;
  const bool wasPresent = _pointer.present;
  // due events in injection order; later ones stay queued
  std::vector<Pending> later;
  std::vector<Pending> due;
  for (auto& p : _pending) (p.frame <= _platformPasses ? due : later).push_back(p);
  _pending.swap(later);
  for (const auto& p : due) Apply(p.event);
  // Several moves in one pass merge into one delta. A pointer that was not present before gets
  // zero instead of a jump.
  _pointer.delta = wasPresent ? _pointer.screen - before : Vec2{};
}

void Input::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::PointerDown:
      _pointer.screen = e.screen;
      _pointer.present = true;
      // A repeated down while held changes neither the flags nor downScreen.
      if (!_pointer.held) {
        _pointer.held = true;
        _pointer.pressedNow = true;
        _pointer.downScreen = e.screen;
      }
      break;
    case InputEventKind::PointerMove:
      _pointer.screen = e.screen;
      _pointer.present = true;
      break;
    case InputEventKind::PointerUp:
      _pointer.screen = e.screen;
      _pointer.present = true;
      if (_pointer.held) {
        _pointer.held = false;
        _pointer.releasedNow = true;
      }
      break;
    case InputEventKind::KeyDown:
      // Repeated downs of a held key are not new presses.
      if (!_keyHeld[Index(e.key)]) {
        _keyHeld[Index(e.key)] = true;
        // Flags are combined, so a press and release within one pass both show.
        _keyNow[Index(e.key)] |= kPressedNow;
      }
      break;
    case InputEventKind::KeyUp:
      if (_keyHeld[Index(e.key)]) {
        _keyHeld[Index(e.key)] = false;
        _keyNow[Index(e.key)] |= kReleasedNow;
      }
      break;
  }
}

void Input::OnPointer(Runtime& runtime) {
  bool overUi = false;
  if (Ui* ui = runtime.FindSystem<Ui>()) overUi = ui->RunPointerPass(_pointer);
  // Keeps the answer from the moment of the press until the next press.
  if (_pointer.pressedNow) _downOverUi = overUi;
  RouteToShapes(runtime, overUi);
}

void Input::RouteToShapes(Runtime& runtime, bool overUi) {
  PointerEvent event;
  event.screen = _pointer.screen;
  event.delta = _pointer.delta;
  event.downScreen = _pointer.downScreen;
  if (_pointer.pressedNow) {
    // A new press drops the old capture even if it picks nothing.
    _capture.Reset();
    const View* view = runtime.FindSystem<View>();
    const ViewCamera* camera = view ? view->MainCamera() : nullptr;
    if (!overUi && _picker && camera) {
      if (auto pick = _picker(camera->RayThrough(_pointer.screen), _shapeMask); pick && pick->node) {
        // Set before Send, which takes its target from the capture.
        _capture = pick->node;
        event.worldPoint = pick->point;
        event.shape = pick->shape;
        Send(PointerPhase::Down, event);
        // The hit point and shape belong to the press only, so an Up sent in this same pass goes
        // without them.
        event.worldPoint.reset();
        event.shape = nullptr;
      }
    }
  } else if (_pointer.held && _capture && (_pointer.delta.x != 0 || _pointer.delta.y != 0)) {
    Send(PointerPhase::Drag, event);
  }
  // Separate from the branches above, so a quick click sends Down and then Up in one pass.
  if (_pointer.releasedNow && _capture) {
    Send(PointerPhase::Up, event);
    _capture.Reset();
  }
}

void Input::Send(PointerPhase phase, PointerEvent event) {
  Node* node = _capture.Get();
  if (!node) return;
  event.phase = phase;
  // Handlers may change the node's attachments, so a list of references is taken first and each is
  // checked again before its turn.
  std::vector<Ref<Attachment>> targets;
  for (const auto& a : node->Attachments()) targets.emplace_back(a.get());
  for (auto& target : targets)
    if (Attachment* a = target.Get()) DeliverPointer(*a, phase, event);
}

}  // namespace Engine

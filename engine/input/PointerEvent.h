// What the input system hands out: the primary pointer's state this frame, the raw events
// that platforms, tests and bots inject, and the pointer events delivered to the
// attachments of a node whose collision shape the pointer went down on.
// Screen points are pixels of the virtual screen, x right and y up from the bottom-left.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class Shape;

// The primary pointer (the mouse, or the first touch) as of this frame's platform pass.
struct PointerSample {
  bool pressedNow = false;   // went down this frame
  bool held = false;         // is down now
  bool releasedNow = false;  // went up this frame
  bool present = false;      // has been placed at least once
  Vec2 screen;               // where it is
  Vec2 delta;                // moved since the last frame
  Vec2 downScreen;           // where it last went down
};

enum class InputEventKind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
ENGINE_ENUM(InputEventKind, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp)

struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  Vec2 screen;        // pointer events
  Key key = Key::A;   // key events

  static InputEvent Down(Vec2 at) { return {InputEventKind::PointerDown, at, Key::A}; }
  static InputEvent Move(Vec2 to) { return {InputEventKind::PointerMove, to, Key::A}; }
  static InputEvent Up(Vec2 at) { return {InputEventKind::PointerUp, at, Key::A}; }
  static InputEvent KeyDown(Key k) { return {InputEventKind::KeyDown, {}, k}; }
  static InputEvent KeyUp(Key k) { return {InputEventKind::KeyUp, {}, k}; }
};

// Delivered through Attachment::OnPointer: Down when the pointer goes down on the node's
// shape, Drag each frame it moves while held, Up when released (wherever it is then).
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 screen;
  Vec2 delta;
  Vec2 downScreen;
  std::optional<Vec3> worldPoint;  // Down only: where the camera ray met the shape
  Shape* shape = nullptr;          // Down only: the shape hit; valid during the call only
};

}  // namespace Engine

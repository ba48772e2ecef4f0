// The input system: the primary pointer and the keys, as of this frame. Every event —
// from a window, a browser, a test or a bot — goes through Inject and is applied in the
// next platform pass (pass 1), so a frame sees one consistent state.
// Pass 4 (pointer) runs the interface first (hit test, presses, scrolling), then, when the
// pointer went down off the interface, routes it to the nearest collision shape under it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/view/ViewCamera.h"

namespace Engine {

class Runtime;

// What the physics answers when asked for the nearest shape along the camera ray.
struct ShapePick {
  Node* node = nullptr;    // the shape's node; its attachments get the pointer events
  Shape* shape = nullptr;  // valid during the call only
  Vec3 point;
  float distance = 0;
};

class Input final : public EngineSystem {
 public:
  // Extension point for pointer events on world shapes: the nearest enabled shape on the
  // ray within `mask`, or nothing. Set by whoever owns the shapes (the physics); while it
  // is empty, pointer presses off the interface reach no shape.
  using ShapePicker = std::function<std::optional<ShapePick>(const CameraRay& ray, LayerMask mask)>;

  static Input& Of(Runtime& runtime);

  const PointerSample& Pointer() const { return _pointer; }
  bool KeyPressedNow(Key key) const { return _keyNow[Index(key)] & kPressedNow; }
  bool KeyHeld(Key key) const { return _keyHeld[Index(key)]; }
  bool KeyReleasedNow(Key key) const { return _keyNow[Index(key)] & kReleasedNow; }

  // Applied at the next platform pass, in the order given.
  void Inject(const InputEvent& event) { InjectAfter(0, event); }
  // Applied `frames` platform passes after the next one (0: the next one).
  void InjectAfter(int frames, const InputEvent& event);
  size_t PendingEvents() const { return _pending.size(); }

  void SetShapePicker(ShapePicker picker) { _picker = std::move(picker); }
  bool HasShapePicker() const { return static_cast<bool>(_picker); }
  // The layers pointer events on shapes can reach (default: all).
  void SetShapePointerMask(LayerMask mask) { _shapeMask = mask; }
  LayerMask ShapePointerMask() const { return _shapeMask; }
  // The node the pointer went down on, until it is released.
  Node* PointerCapture() const { return _capture.Get(); }
  // Whether the pointer went down over the interface this press.
  bool PressBeganOverUi() const { return _downOverUi; }

  void OnPlatform(Runtime& runtime) override;
  void OnPointer(Runtime& runtime) override;

 private:
  static constexpr uint8_t kPressedNow = 1, kReleasedNow = 2;
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  struct Pending {
    int64_t frame;  // platform pass number it belongs to
    InputEvent event;
  };
  void Apply(const InputEvent& event);
  void RouteToShapes(Runtime& runtime, bool overUi);
  void Send(PointerPhase phase, PointerEvent event);

  PointerSample _pointer;
  std::array<uint8_t, kKeyCount> _keyNow{};
  std::array<bool, kKeyCount> _keyHeld{};
  std::vector<Pending> _pending;
  int64_t _platformPasses = 0;
  ShapePicker _picker;
  LayerMask _shapeMask = kAllLayers;
  Ref<Node> _capture;
  bool _downOverUi = false;
};

}  // namespace Engine

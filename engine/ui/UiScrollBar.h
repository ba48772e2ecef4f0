// A scroll bar: a value from 0 to 1 along its axis (horizontal: 0 at the left; vertical:
// 0 at the bottom). Dragging the pointer along the bar moves the value; Held() is true
// from a press on the bar until the pointer is released.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Engine {

enum class UiAxis : uint8_t { Horizontal, Vertical };
ENGINE_ENUM(UiAxis, Horizontal, Vertical)

class UiScrollBar : public Attachment {
 public:
  float value = 0;
  UiAxis axis = UiAxis::Horizontal;
  ENGINE_FIELDS(value, axis)

  float Value() const { return value; }
  void SetValue(float v);  // clamped to 0..1
  bool Held() const { return _held; }

 private:
  friend class Ui;
  bool _held = false;
};

}  // namespace Engine

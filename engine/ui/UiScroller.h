// A scrolling view: its own rectangle is the window, `content` the element that moves
// behind it along `axis`. The position (0..1) is the bar's value when there is a bar:
// horizontal 0 shows the content's left edge, vertical 1 its top. Content should be
// anchored and pivoted at its top-left corner. Dragging anywhere inside scrolls it, and
// a drag that starts on a button cancels that button's press.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiScrollBar.h"

namespace Engine {

class UiScroller : public Attachment {
 public:
  Ref<UiBox> content;
  UiAxis axis = UiAxis::Horizontal;
  Ref<UiScrollBar> bar;
  ENGINE_FIELDS(content, axis, bar)

  float Position() const;
  void SetPosition(float v);  // clamped to 0..1
  // How far the content reaches past the window along the axis, in reference pixels (>= 0).
  float Overflow() const;
  // Puts the content where the position says (the interface system does it every frame).
  void Apply();
  // Moves the position by a drag of `screenDelta` pixels.
  void DragBy(float screenDelta);
  bool Held() const { return _held; }

 protected:
  void OnCreated() override;

 private:
  friend class Ui;
  float _position = 0;
  bool _held = false;
};

}  // namespace Engine

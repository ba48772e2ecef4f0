// The base of every interface panel that is switched on and off: it shows by enabling its
// drawing surface and hides by disabling it, then tells whoever opened it.
#pragma once

#include <any>
#include <functional>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiSurface.h"

namespace UI::Presenter::Base {

class BaseUI : public Engine::Attachment {
 public:
  // The panel's drawing surface; when not set, the first one found below the panel.
  Engine::Ref<Engine::UiSurface> canvas;
  // Runs after every hide once set by OnShow(callback).
  std::function<void()> onClosePopup;
  ENGINE_FIELDS(canvas)

  // Finds the canvas if it is not set.
  virtual void Initiation();
  // Enables the canvas.
  virtual void OnShow();
  // OnShow(), then keeps callback as the close action.
  virtual void OnShow(std::function<void()> callback);
  // OnShow() only: the callback is ignored.
  virtual void OnShow(std::function<void(const std::any&)> callback);
  // Disables the canvas, then runs the close action if set (it stays set for later hides).
  virtual void OnHide();

 protected:
  void OnCreated() override;
  void FindCanvas();
};

}  // namespace UI::Presenter::Base

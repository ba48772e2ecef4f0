// The base of a component that reacts to the button on its own node: at its first run the
// button's press is wired to OnClick.
#pragma once

#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/ui/UiButton.h"

namespace UI::Presenter::Base {

class BaseButtonHandler : public Engine::Attachment {
 public:
  // The button on the same node, found on first use; nullptr when there is none.
  Engine::UiButton* Button();

  virtual void OnClick() = 0;

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  Engine::Ref<Engine::UiButton> _button;
  Engine::ListenerId _press = 0;
};

}  // namespace UI::Presenter::Base

// Wires the node's button to the handler once, and unwires it when the handler goes.
#include "game/ui/BaseButtonHandler.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace UI::Presenter::Base {

Engine::UiButton* BaseButtonHandler::Button() {
  if (!_button) _button = GetNode().Get<Engine::UiButton>();
  return _button.Get();
}

void BaseButtonHandler::OnFirstFrame() {
  Engine::UiButton* button = Button();
  if (!button) {
    Rt().GetLog().Error(fmt::format("{} on '{}': no UiButton on its node", ClassName(), GetNode().Path()));
    return;
  }
  Engine::Ref<BaseButtonHandler> self(this);
  _press = button->AddPress([self] {
    if (self) self->OnClick();
  });
}

void BaseButtonHandler::OnDiscarded() {
  if (_press && _button) _button->RemovePress(_press);
  _press = 0;
}

}  // namespace UI::Presenter::Base

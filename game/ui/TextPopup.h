// A popup with a title and a message, each label optional.
#pragma once

#include <any>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/BasePopup.h"
#include "game/ui/TextPopupData.h"

namespace UI::Popup {

class TextPopup : public UI::Presenter::Base::BasePopup {
 public:
  Engine::Ref<Engine::UiText> title;
  Engine::Ref<Engine::UiText> message;
  ENGINE_FIELDS_EXTEND(BasePopup, title, message)

  // The data is a TextPopupData; anything else is logged and leaves the labels as they are.
  void InitializePopup(const std::any& data) override;
};

}  // namespace UI::Popup

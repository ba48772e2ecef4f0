// The level popup: the next level and the current one. Shown when a level is won (the next
// map is announced) and, from the "LosePopup" template, when it is lost.
#pragma once

#include <any>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/BasePopup.h"

namespace UI::Popup {

class MinePopup : public UI::Presenter::Base::BasePopup {
 public:
  Engine::Ref<Engine::UiText> titleLevelText;    // the saved level + 1
  Engine::Ref<Engine::UiText> contentLevelText;  // the saved level
  ENGINE_FIELDS_EXTEND(BasePopup, titleLevelText, contentLevelText)

  // No data: both numbers come from the saved level record, in plain digits.
  void InitializePopup(const std::any& data) override;
};

}  // namespace UI::Popup

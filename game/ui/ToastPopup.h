// A short message that stays a second, then slides up and fades out before its hide
// animation plays.
#pragma once

#include <any>
#include <functional>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiText.h"
#include "game/ui/BasePopup.h"

class TimeCondition;

class ToastPopup : public UI::Presenter::Base::BasePopup {
 public:
  static constexpr float kShowSeconds = 1.0f;

  Engine::Ref<Engine::UiText> content;
  float effectTime = 0.5f;  // seconds of the slide and the fade
  float offsetY = 300;      // local height the toast slides to
  ENGINE_FIELDS_EXTEND(BasePopup, content, effectTime, offsetY)

  // The message as text, at the popup's local origin, fully opaque; hides itself after a second.
  void InitializePopup(const std::any& data) override;
  // Slides to offsetY while the text fades out, then plays the hide animations.
  void HidePopup(std::function<void()> endHide, bool isActive) override;

 private:
  // The countdown on the toast's node, added on first use.
  TimeCondition& Countdown();

  Engine::Ref<TimeCondition> _timeCondition;
  Engine::Tween _slide;
  Engine::Tween _fade;
};

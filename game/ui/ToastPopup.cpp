// A countdown component restarted at every showing, then game-time slide and fade tweens before the base hide.
#include "game/ui/ToastPopup.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/flow/TimeCondition.h"

namespace {

// The message of any payload the callers use, as text.
std::string MessageText(const std::any& data) {
  // any_cast on a pointer matches the exact stored type and yields null otherwise, so each kind
  // needs its own line; a long, for instance, matches none of them and ends as empty text.
  if (const auto* s = std::any_cast<std::string>(&data)) return *s;
  if (const auto* v = std::any_cast<std::string_view>(&data)) return std::string(*v);
  if (const auto* c = std::any_cast<const char*>(&data)) return *c ? *c : "";
  if (const auto* i = std::any_cast<int>(&data)) return fmt::format("{}", *i);
  if (const auto* d = std::any_cast<double>(&data)) return fmt::format("{}", *d);
  if (const auto* f = std::any_cast<float>(&data)) return fmt::format("{}", *f);
  return "";
}

}  // namespace

void ToastPopup::InitializePopup(const std::any& data) {
  // A slide or fade left from the previous showing would go on changing the position and alpha
  // that are reset below.
  _slide.Cancel();
  _fade.Cancel();
  if (content) {
    content->SetText(MessageText(data));
    content->SetAlpha(1);
  }
  GetNode().SetLocalPosition({0, 0, 0});
  TimeCondition& countdown = Countdown();
  Engine::Ref<ToastPopup> self(this);
  countdown.OnAddListener([self] {
    if (self) self->HidePopup({}, false);
  });
  countdown.ReStartTiming(kShowSeconds);
}

TimeCondition& ToastPopup::Countdown() {
  // Attached once and then reused by later showings, so a toast does not gather one countdown per
  // message.
  if (!_timeCondition) _timeCondition = &GetNode().Attach<TimeCondition>();
  return *_timeCondition;
}

void ToastPopup::HidePopup(std::function<void()> endHide, bool isActive) {
  // When BeginHide refuses, nothing below runs and this call's endHide is dropped.
  if (!BeginHide()) return;
  // A hide that comes before the second is up must not be followed by the countdown's own.
  if (_timeCondition) _timeCondition->StopTiming();
  Engine::Node& node = GetNode();
  if (content) _fade = Engine::Animate::Property(content->GetNode(), "alpha", 0.0f, effectTime);
  Engine::Ref<ToastPopup> self(this);
  _slide = Engine::Animate::MoveAxis(node, Engine::Axis::Y, offsetY, effectTime, Engine::Space::Local);
  // Only the slide's end leads on to HideSequence; the fade has the same length and no callback.
  // The lambda is mutable so that endHide can be moved out of it.
  _slide.OnDone([self, endHide = std::move(endHide), isActive]() mutable {
    if (self) self->HideSequence(std::move(endHide), isActive);
  });
}

// Subscribers sit on the engine's signal, which walks a snapshot and guards each call.
#include "game/characters/BaseAnimation.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

// Passes named animation events to subscribers. RelayMotionEvent picks the action by function
// name, so "OnEvent" with the argument "Hit" becomes OnEvent("Hit"), which emits to the listeners
// that Subscribe connected. The returned token is what a subscriber must keep to leave again.
BaseAnimation::EventToken BaseAnimation::Subscribe(EventListener listener) {
  return eventCallBack.Connect(std::move(listener));
}

void BaseAnimation::Unsubscribe(EventToken token) {
  // Zero stands for no subscription, so callers may unsubscribe without checking first.
  if (token != 0) eventCallBack.Disconnect(token);
}

void BaseAnimation::ChangeAnim(const std::string& nameAnim, bool /*loop*/) {
  if (!CheckState(nameAnim)) animationState = nameAnim;
}

bool BaseAnimation::CheckState(const std::string& nameAnim) const { return animationState == nameAnim; }

void BaseAnimation::OnEvent(const std::string& eventName) {
  Rt().GetLog().Info("Event");
  if (eventCallBack.Count() > 0) eventCallBack.Emit(eventName);
}

void BaseAnimation::RelayMotionEvent(std::string_view function, std::string_view argument) {
  if (function == "OnEvent") {
    OnEvent(std::string(argument));
  } else if (function == "StartAnim") {
    StartAnim();
  } else if (function == "EndAnim") {
    EndAnim();
  }
}

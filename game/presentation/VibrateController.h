// The vibration controller: one short device vibration on request, behind the player's
// switch ("IsOnVibrate" in the preference store).
#pragma once

#include <string_view>

#include "game/core/SceneSingleton.h"

class VibrateController : public Quillfen::DesignPattern::SceneSingleton<VibrateController> {
 public:
  static constexpr std::string_view kVibrateSwitch = "IsOnVibrate";

  // The vibration switch; setting it saves it and announces "ChangeVibrate".
  bool IsOn() const;
  void IsOn(bool on);
  // The platform's standard short vibration, if vibration is on.
  void Vibrate();
};

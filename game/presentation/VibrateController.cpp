// Vibration goes to the engine's haptics; the switch is read from the preference store each time.
#include "game/presentation/VibrateController.h"

#include "engine/platform/Haptics.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/presentation/SettingSwitch.h"

bool VibrateController::IsOn() const { return SettingSwitch::Read(Rt().GetPrefs(), kVibrateSwitch); }

void VibrateController::IsOn(bool on) {
  SettingSwitch::Write(Rt().GetPrefs(), kVibrateSwitch, on);
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::CHANGE_VIBRATE);
}

void VibrateController::Vibrate() {
  if (IsOn()) Engine::Haptics::Of(Rt()).Pulse();
}

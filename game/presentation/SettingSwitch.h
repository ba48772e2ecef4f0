// A player's on/off setting kept in the preference store as a whole number: only 0 means
// off, so an absent key (a fresh install) or any other value reads as on.
#pragma once

#include <string_view>

#include "engine/storage/PrefStore.h"

struct SettingSwitch {
  static bool Read(const Engine::PrefStore& prefs, std::string_view key) { return prefs.Number(key).value_or(1) != 0; }
  static void Write(Engine::PrefStore& prefs, std::string_view key, bool on) { prefs.PutNumber(key, on ? 1 : 0); }
};

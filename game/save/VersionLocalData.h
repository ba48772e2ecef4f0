// The application version last stored, under "GameVersion" ("0.0" until then).
#pragma once

#include <string>
#include <string_view>

#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

class VersionLocalData final : public QuillfenLocalData::PlayerPrefData<std::string> {
 public:
  VersionLocalData() { OnLoad({}); }
  std::string DefaultData() override { return "0.0"; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::GAME_VERSION; }

  // The application's version text equals the stored text.
  bool CompareGameVersion();
  // Stores the application's version text.
  void SaveCurrentVersion();
};

}  // namespace DataLoader::Runtime::LocalData

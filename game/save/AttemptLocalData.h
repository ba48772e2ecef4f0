// The losses since the last win, saved under "AttemptCount".
#pragma once

#include <string_view>

#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

// All on the value in memory.
class AttemptLocalData final : public QuillfenLocalData::PlayerPrefData<int> {
 public:
  AttemptLocalData() { OnLoad({}); }
  int DefaultData() override { return 0; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::ATTEMPT_COUNT; }

  void ResetAttemptCount() { Save(0); }
  void AddAttemptCount();
  int GetAttemptCount() const { return _data; }
};

}  // namespace DataLoader::Runtime::LocalData

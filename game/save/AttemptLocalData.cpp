// Attempts count up by one per loss, saturating.
#include "game/save/AttemptLocalData.h"

#include "engine/core/Numbers.h"

namespace DataLoader::Runtime::LocalData {

void AttemptLocalData::AddAttemptCount() { Save(Engine::SaturatingAdd(_data, 1)); }

}  // namespace DataLoader::Runtime::LocalData

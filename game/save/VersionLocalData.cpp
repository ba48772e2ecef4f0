// The version text comes from the build's application information.
#include "game/save/VersionLocalData.h"

#include "engine/core/AppInfo.h"

namespace DataLoader::Runtime::LocalData {

bool VersionLocalData::CompareGameVersion() { return GetData() == Engine::AppInfo::VersionText(); }

void VersionLocalData::SaveCurrentVersion() { Save(std::string(Engine::AppInfo::VersionText())); }

}  // namespace DataLoader::Runtime::LocalData

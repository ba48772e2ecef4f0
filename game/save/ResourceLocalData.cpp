// Resource counts saturate at the 32-bit limit; the id goes out as the topic's payload.
#include "game/save/ResourceLocalData.h"

#include <any>

#include "engine/core/Numbers.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"

namespace DataLoader::Runtime::LocalData {

ResourceLocalData::ResourceLocalData() {
  OnLoad({});
  if (auto* hub = DataConfigLoader::Instance()) soliderData = hub->GetShopData().GetData();
}

void ResourceLocalData::AddResource(std::string_view key, int value) {
  ResourceSaveData next = _data;
  auto it = next.Resources.try_emplace(std::string(key), 0).first;
  it->second = Engine::SaturatingAdd(it->second, value);
  Save(next);
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::CHANGE_RESOURCE,
                                                                                          std::any(std::string(key)));
  // The "Land" collection hint belongs to the first-level tutorial, which is not in the game
  // yet: nothing is asked for until it is.
}

int ResourceLocalData::GetResource(std::string_view key) const {
  auto it = _data.Resources.find(key);
  return it == _data.Resources.end() ? 0 : it->second;
}

}  // namespace DataLoader::Runtime::LocalData

// Items handed out are remembered by id; the bonus is b = skill value / 100 of the collected
// weapon-damage skill, so damage becomes dmg + b * dmg.
#include "game/config/ItemDataConfigReader.h"

#include "game/config/DataConfigLoader.h"
#include "game/config/SkillBossConfigReader.h"

namespace DataLoader::Runtime {

std::shared_ptr<const ::ItemRuntime::DataItemElement> ItemDataConfigReader::GetItemById(std::string_view id) {
  if (auto it = _handedOut.find(id); it != _handedOut.end()) return it->second;
  if (!data) return nullptr;
  const ::ItemRuntime::DataItemElement* found = nullptr;
  for (const auto& item : data->data) {
    if (item.id == id) {
      found = &item;
      break;
    }
  }
  if (!found) return nullptr;
  double bonus = 0;
  if (auto* hub = DataConfigLoader::Instance()) {
    if (const auto* skill = hub->SkillBossConfigReader().GetBossSkillInCollection(SkillBossId::WEAPON_DAMAGE))
      bonus = skill->value / 100;
  }
  auto copy = std::make_shared<::ItemRuntime::DataItemElement>(found->Clone());
  copy->element.dmg = copy->element.dmg + bonus * copy->element.dmg;
  _handedOut.emplace(std::string(id), copy);
  return copy;
}

}  // namespace DataLoader::Runtime

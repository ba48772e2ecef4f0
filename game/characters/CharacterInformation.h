// A character's identity (id, level, equipped items) and the process-wide registry of the
// live characters by id, through which the target registry knows a miner.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/save/MinerInformationLocalData.h"

class CharacterInformation : public Engine::Attachment {
 public:
  using Item = DataLoader::Runtime::LocalData::Item;

  std::string id;
  int level = 1;
  std::vector<Item> itemsEquip;
  ENGINE_FIELDS(id, level, itemsEquip)

  // id -> the live character holding it; destroyed entries are skipped by every lookup.
  static std::map<std::string, Engine::Ref<CharacterInformation>, std::less<>> CharacterList;

  // Sets the three fields and registers under id. An id already held by another live
  // character is refused with an error line and false; the first entry stays.
  bool Initialize(std::string newId, int newLevel, std::vector<Item> items);
  // Copies the three fields; does not register.
  void Initialize(const CharacterInformation& info);

  // The live character registered under id, or nullptr.
  static CharacterInformation* Find(std::string_view characterId);
  // Every live registered character, in id order.
  static std::vector<CharacterInformation*> All();

 protected:
  void OnDiscarded() override;
};

// Every record is made inside its own guard in the fixed order, so one that fails still
// leaves the others; the income multiplier follows the "Income" topic.
#include "game/save/GameDataLoader.h"

#include <fmt/format.h>

#include "engine/core/Failure.h"
#include "engine/runtime/Runtime.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/SkillBossData.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/save/AttemptLocalData.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PickaxeUnlockedLocalData.h"
#include "game/save/PowerUpRecords.h"
#include "game/save/ResourceLocalData.h"
#include "game/save/SoliderRecords.h"
#include "game/save/VersionLocalData.h"

namespace Controller {
namespace {

using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// The slot is assigned only once the record's constructor has returned, so a constructor that
// throws leaves the slot as it was, which is null on the first creation. The matching getter then
// hands out null.
template <class Record>
void Create(std::unique_ptr<Record>& slot, std::string_view name) {
  Engine::GuardedWith([&] { return fmt::format("Creating the saved record {}", name); },
                      [&] { slot = std::make_unique<Record>(); });
}

}  // namespace

GameDataLoader::GameDataLoader() = default;
// Defined here because the header only forward-declares the records: destroying a unique_ptr needs
// the complete type, which the includes above supply.
GameDataLoader::~GameDataLoader() = default;

// Each record reads its stored value inside its own constructor, so this is also the moment the
// save is loaded. Calling it again would replace the records and leave pointers taken from the
// getters dangling.
void GameDataLoader::CreateRecords() {
  Create(_versionLocalData, "VersionLocalData");
  Create(_speedLocalData, "SpeedLocalData");
  Create(_minersLocalData, "MinersLocalData");
  Create(_incomeLocalData, "IncomeLocalData");
  Create(_moneyLocalData, "MoneyLocalData");
  Create(_minerInformationLocalData, "MinerInformationLocalData");
  Create(_mapLocalData, "MapLocalData");
  Create(_levelSaveData, "LevelSaveData");
  Create(_resourceLocalData, "ResourceLocalData");
  Create(_soliderLocalData, "SoliderLocalData");
  Create(_soliderUnlockedLocalData, "SoliderUnlockedLocalData");
  Create(_pickaxeUnlockedLocalData, "PickaxeUnlockedLocalData");
  Create(_soliderSlotLocalData, "SoliderSlotLocalData");
  Create(_bossCollectionLocalData, "BossCollectionLocalData");
  Create(_attemptLocalData, "AttemptLocalData");
}

void GameDataLoader::OnCreated() {
  CreateRecords();
  // If the folder fails to load, the list stays empty and GetSoliderConfigData finds nothing.
  Engine::Guarded("Loading the soldier unit data", [this] {
    _soliderConfigData = Rt().GetAssets().Folder<::DataLoader::Runtime::CharacterData>(kSoliderFolder);
  });
  Singleton<Observer>::Instance().AddObserver(Const::ObserverKey::INCOME_KEY,
                                              CallBackObserver(this, &GameDataLoader::ChangeIncomeMultiplier));
  // Set only after AddObserver has returned, so OnDiscarded removes nothing that was not added.
  _subscribed = true;
  // The subscription reports later changes only, so the starting value is worked out by hand. The
  // empty payload is fine because the method ignores it.
  ChangeIncomeMultiplier({});
}

void GameDataLoader::OnDiscarded() {
  if (!_subscribed) return;
  // The callback is built afresh from the same object and method as in OnCreated; keep the two in
  // step.
  Singleton<Observer>::Instance().RemoveObserver(Const::ObserverKey::INCOME_KEY,
                                                 CallBackObserver(this, &GameDataLoader::ChangeIncomeMultiplier));
  _subscribed = false;
}

void GameDataLoader::ChangeIncomeMultiplier(const std::any& /*data*/) {
  // Reset first, so that a missing hub or an uncollected skill ends at the neutral 1 and not at an
  // earlier bonus. A skill value of 100 gives 100 / 100 + 1 = 2.
  incomeMultiplier = 1;
  auto* hub = ::DataLoader::Runtime::DataConfigLoader::Instance();
  if (!hub) return;
  if (const auto* skill = hub->SkillBossConfigReader().GetBossSkillInCollection(::DataLoader::Runtime::SkillBossId::INCOME))
    incomeMultiplier = skill->value / 100 + 1;
}

const ::DataLoader::Runtime::ObjectData* GameDataLoader::GetSoliderConfigData(std::string_view soliderId, int level) const {
  for (const auto& unit : _soliderConfigData)
    if (unit->name.find(soliderId) != std::string::npos) return unit->GetLevelData(level);
  return nullptr;
}

}  // namespace Controller

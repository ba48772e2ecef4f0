// The crew manager: makes the saved crew in the active and spawn zones, adds bought miners,
// promotes the best idle miner, walks the crew with the camera and onto new maps, freezes it
// and sends it running when the boss comes, and places the soldiers chosen for the fight.
#pragma once

#include <any>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/characters/ObjectState.h"
#include "game/characters/SpawnZoneController.h"
#include "game/core/SceneSingleton.h"
#include "game/presentation/ChildMoveFollowCamera.h"
#include "game/save/MinerInformationLocalData.h"

class CharaterStateManager;

class HeroManager : public ChildMoveFollowCamera<Quillfen::DesignPattern::SceneSingleton<HeroManager>> {
 public:
  static constexpr double kSendToWorkSeconds = 0.2;
  static constexpr double kBetweenMinersSeconds = 0.1;
  static constexpr double kActivationSeconds = 0.2;
  static constexpr double kFirstRunSeconds = 2;
  static constexpr double kBossStrikeSeconds = 0.15;
  static constexpr int kBossStrikes = 4;
  static constexpr float kLineLead = 0.25f;  // idle miners walk to this far in front of the start line
  static constexpr float kRunOutDepth = 18;
  static constexpr std::string_view kBossStrikeEffect = "VFX/Parent Strike";
  static constexpr std::string_view kBossStrikeSound = "Missingsound/SkillBossSFX";
  static constexpr std::string_view kSpawnSoliderSound = "Missingsound/Spawn Soliders";
  static constexpr std::string_view kSoliderPath = "Prefabs/Solider/";

  // Set in the scene.
  std::vector<Engine::Ref<Engine::Node>> positionStartFightBoss;  // free while childless
  std::vector<Engine::Ref<Engine::Node>> positionSoloFightBoss;
  std::vector<Engine::Ref<Engine::Node>> positionShootFightBoss;
  std::vector<Engine::Ref<Engine::Node>> positionShootItem;
  int maxMiner = 6;
  Engine::Handle<Engine::TemplateAsset> gunner;
  Engine::Handle<Engine::TemplateAsset> hero;
  Engine::Ref<SpawnZoneController> _spawnZoneController;   // the idle miners
  Engine::Ref<SpawnZoneController> _activeZoneController;  // the miners at work
  Engine::Handle<Engine::TemplateAsset> spawnEffect;
  ENGINE_FIELDS(positionStartFightBoss, positionSoloFightBoss, positionShootFightBoss, positionShootItem, maxMiner,
                gunner, hero, _spawnZoneController, _activeZoneController, spawnEffect)

  std::map<std::string, Engine::Ref<Engine::Node>, std::less<>> minerDict;  // since the last crew initialisation
  bool isMinerMoveOut = false;
  Engine::Ref<Engine::Node> tempLeftPos;
  Engine::Ref<Engine::Node> tempRightPos;
  int levelTemp = 1;  // the lowest level a miner is made with
  bool isStopActive = true;
  std::deque<std::any> actionActiveMiner;

  int MaxMiner() const { return maxMiner; }

  // Starts the crew's initialisation: the saved active miners made and sent to work one by
  // one, 0.1 s apart, then the idle ones.
  Engine::RoutineId Initialize();
  // MINERS_KEY: one more miner, active while there is room, else idle; saved.
  void AddMiner(const std::any& data);
  // MERGE_MINER_KEY and every purchase: one more pass of the activation routine.
  void CheckActive(const std::any& data);
  // The next map: every active miner walks (forced) onto the new start line, then to work.
  void MoveActiveMiner();
  // The next level: the active zone and this node back at the world origin.
  void ResetActiveMinerPos();
  // Every miner, active then idle: target cleared, forced into GetState(currentState) under newState.
  void ChangeAllMinerState(ObjectState currentState, ObjectState newState);
  // The boss comes in: both zones' halves run 18 units deeper toward the aim objects, then go.
  void MoveOutMiners();
  // The boss celebrates: four strike effects 0.15 s apart.
  Engine::RoutineId BossFight();
  // Index of the first free start point, or -1.
  int CheckAvailableSoliderSlot() const;
  bool HasSoliderInFightBoss() const;
  Engine::Node* GetPositionShootItem() const;
  Engine::Node* CreateGunner(const Engine::Vec3& positionStart);
  // CHOOSE_SOLIDER: a shop element's soldier on the first free start point.
  void SelectSolider(const std::any& data);
  // AUTO_FIGHT_BOSS: with no soldier placed yet, the owned soldiers in order on the free points.
  void AuToFightBoss(const std::any& dataHero);

  // The follow camera moved: this node follows in depth, then the idle active miners walk
  // to the new line.
  void ExecuteMoveCamera(const Engine::Vec3& pos, float duration) override;

  // Creates one miner of the record in the zone's first free slot ("Cannot get available
  // position" and nullptr when there is none). The identity takes max(record level, levelTemp).
  Engine::Node* CreateSuperSupport(const DataLoader::Runtime::LocalData::MinerInformation& miner,
                                   SpawnZoneController& zone);
  // After 0.2 s (unless the level's time is out): the miner's target cleared, to work in
  // another column. A miner gone meanwhile is skipped.
  void ChangeMinerState(Engine::Node* miner);
  // The best idle miner (highest level, earliest of equals) into the first free active slot.
  void ChangeIdleToActiveMiner();
  // Idle miners of the active zone walk to their slot on the start line, then back to work.
  void WalkIdleMinersToLine();
  // The miners of a zone (or of some of its slots): the controllers on the slots' children.
  static std::vector<CharaterStateManager*> MinersOf(const std::vector<Engine::Ref<Engine::Node>>& slots);
  std::vector<CharaterStateManager*> ActiveMiners() const;
  std::vector<CharaterStateManager*> IdleMiners() const;
  // How many levels the miner template's data has (0 when it cannot be read).
  int HeroLevelCount();
  // levelTemp from the collected BUY_HIGHER_MINER skill, cut toward zero and kept within the
  // levels that have data (with a warning); unchanged without the skill.
  void ReadLevelTemp();

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  Engine::Routine InitializeRoutine();
  Engine::Routine ActivationRoutine();
  Engine::Routine SendToWork(Engine::Ref<CharaterStateManager> miner);
  Engine::Routine BossFightRoutine();
  void MoveOutTo(const std::vector<CharaterStateManager*>& miners, Engine::Node& target, float offset);
  Engine::Node& AimObject(Engine::Ref<Engine::Node>& slot, const char* name);
  // Places the soldier of that name, tier and level on start point `index`.
  void PlaceSolider(int index, const std::string& name, int tier, int level);
  DataLoader::Runtime::LocalData::MinerInformationLocalData* Records() const;

  bool _subscribed = false;
  int _heroLevelCount = -1;  // read from the template on first use
};

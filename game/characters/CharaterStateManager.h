// The miner's controller: the miner's thirteen states, the choice of its next target (and
// giving up a finished column), the guards on its state switches, the per-frame walks, and
// its level changes after a merge or a swap, written to the saved crew.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/WorldText.h"
#include "game/characters/CharacterInformation.h"
#include "game/characters/EnumObjectAnimation.h"
#include "game/characters/MeshSkin.h"
#include "game/characters/ObjectAppear.h"
#include "game/characters/ObjectAttack.h"
#include "game/characters/ObjectBossAppear.h"
#include "game/characters/ObjectFillItems.h"
#include "game/characters/ObjectRunAwayBoss.h"
#include "game/characters/ObjectStateDrag.h"
#include "game/characters/ObjectStateEnd.h"
#include "game/characters/ObjectStateManager.h"
#include "game/characters/ObjectStateMoveBack.h"
#include "game/characters/ObjectStateMovement.h"
#include "game/characters/ObjectStateMovementToBack.h"
#include "game/characters/ObjectStateMovementToTarget.h"
#include "game/characters/ObjectStateUpgrade.h"
#include "game/characters/ObjectStateWin.h"
#include "game/characters/Skinner.h"
#include "game/config/CharacterData.h"

class SpeedPowerUpController;

class CharaterStateManager : public ObjectStateManager {
 public:
  // (success, this miner's identity)
  using MergeCompleted = std::function<void(bool, CharacterInformation*)>;

  CharaterStateManager();
  ~CharaterStateManager() override;

  // Set in the template (animator and dataSave are looked up at initiation when not set).
  Engine::Ref<Skinner> meshSkinner;
  Engine::Ref<MeshSkin> pickaxeSkinner;
  Engine::Handle<DataLoader::Runtime::CharacterData> characterData;  // one entry per level
  Engine::Ref<EnumObjectAnimation> animator;
  Engine::Ref<Engine::WorldText> txtLevel;
  Engine::Ref<Engine::Node> warningObj;  // shown while the boss arrives
  Engine::Ref<CharacterInformation> dataSave;
  ENGINE_FIELDS(meshSkinner, pickaxeSkinner, characterData, animator, txtLevel, warningObj, dataSave)

  // The states, made at initiation.
  std::unique_ptr<ObjectAppear> objectAppear;
  std::unique_ptr<ObjectStateMovement> objectMovementFindTarget;
  std::unique_ptr<ObjectStateMovementToTarget> objectMovementToTarget;
  std::unique_ptr<ObjectStateMoveBack> objectMovementBack;
  std::unique_ptr<ObjectStateMovementToBack> objectMovementBackMiner;
  std::unique_ptr<ObjectAttack> objectAttack;
  std::unique_ptr<ObjectStateEnd> objectEnd;
  std::unique_ptr<ObjectFillItems> objectFillItems;
  std::unique_ptr<ObjectStateWin> objectWin;
  std::unique_ptr<ObjectStateDrag> objectDrag;
  std::unique_ptr<ObjectStateUpgrade> objectUpgrade;
  std::unique_ptr<ObjectBossAppear> objectBossAppear;
  std::unique_ptr<ObjectRunAwayBoss> objectRunAwayBoss;

  bool isStopMine = false;  // set: falls idle at the next frame step
  const DataLoader::Runtime::ObjectData* currentData = nullptr;  // the current level's data
  bool isChange = false;    // the attack animation was asked for again since the last walk

  // Finds its parts, makes the states, enters the appear state with the level's data, dresses
  // the miner and listens for the end of the map.
  void Initiation() override;
  // Logs "get state : <name>", then the state object of the id; MoveFindTarget and
  // MoveFindOtherTarget pick a target first and may switch by themselves (answering none).
  ObjectStateBase* GetState(ObjectState state) override;
  // Ignored: an empty state, Appear, anything but Idle (unforced) while walking back into
  // the crew (Move, MoveBackMiner), anything but MoveBackMiner while the boss arrives.
  // Otherwise the switch, OnEnter with the level's data, "miner :<name>change state : <id>"
  // and the id's animation, looping.
  void SwitchState(ObjectStateBase* stateBase, ObjectState nextStateObject, std::function<void()> endUpdateAction = {},
                   bool isDispatch = false) override;

  // Clears the stop flag.
  void SetTransformStart(const Engine::Vec3& position);
  // END_MAP and direct calls: a boxed bool sets the stop flag to it; no payload sets it (a
  // payload of another type too, with a warning).
  void StopMiner(const std::any& data);
  // An idle miner (by id) clears its stop flag and looks for a target in another column.
  void Active();
  void ActiveMer() { isStopMine = false; }
  // Forgets the current target (the registry's "nothing" answer: no object, stored point zero).
  void ClearTarget();

  int GetCharacterLevel() const;
  const DataLoader::Runtime::ObjectData* CurrentData() const { return currentData; }
  // Entry level - 1 of the data asset; nullptr (no error line) for a level it has no entry for.
  const DataLoader::Runtime::ObjectData* GetDataByLevel(int level) const;
  int LevelCount() const;

  // Another miner of the same level merged into this one: levelNext levels up, the other's
  // record removed, this one's saved once, the refresh, the upgrade display and back to work.
  // Different levels: idle and merCompleted(false). merCompleted may be empty.
  void OnUpLevel(int levelNext, const CharacterInformation* itemMerge, MergeCompleted merCompleted);
  // A level change: label, stop flag, level data and dress, the target let go, the speed and
  // the abilities rebuilt.
  void OnUpdateCharacter();
  // Two miners swap levels: dataSwap is the boxed int level; saved, refreshed, and with
  // moveTarget back to the direct walk.
  void OnSwap(const std::any& dataSwap, bool moveTarget);
  // The upgrade display's continuation: the direct walk, under MoveFindTarget.
  void OnContinueMoveTarget();

  void OnLose() override {}
  void OnWin() override {}

 protected:
  void OnUpdate() override;
  void OnAfterFrame(float dt) override;
  void OnDiscarded() override;

 private:
  ObjectStateBase* ChooseTarget();
  ObjectStateBase* ChooseOtherTarget();
  // currentData := the level's data; an error line and the old data when there is none.
  void TakeLevelData(int level);
  void Dress();
  void WriteLevel();
  // The identity's id, or "" (with an error line once) when the miner has none.
  const std::string& MinerId();
  // What the stored level has: the data of dataSave's level, or the current data.
  const DataLoader::Runtime::ObjectData* LevelDataForEntry() const;

  Engine::Ref<SpeedPowerUpController> _speedPowerUpController;
  bool _subscribed = false;
};

// The miner's controller: the switch guards, the target choice with its log lines, the frame
// step's stop flag, the attack animation asked for once more, level changes by merge and swap
// with their saves, and the stop payloads.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/save/MinerInformationLocalData.h"
#include "tests/game/characters/MinerWorld.h"

namespace {

using DataLoader::Runtime::LocalData::MinerInformations;

// Builds miners in a small world and puts requests to their controller, then judges the outcome by
// the state object, the state id, the saved crew and the number of matching log lines. Control
// mostly takes two steps: GetState picks an object, SwitchState applies it. GetState may also
// switch the miner by itself and answer null, so the id and the object are checked separately. The
// target columns are static on TargetManager, and a crew has to be saved before a merge or swap
// that is meant to change it.
class CharaterStateManagerTest : public MinerTesting::MinerWorld {
 protected:
  // The controller's own object for an id, without GetState's side effects.
  static ObjectStateBase* PlainState(CharaterStateManager& miner, ObjectState id) {
    // Some ids share one object: Idle and Drag both give objectDrag, Move and MoveBackMiner both
    // give objectMovementBackMiner. Comparing objects therefore cannot tell these ids apart. An id
    // not listed gives null, which a guard row would mistake for its "empty" case.
    switch (id) {
      case ObjectState::Appear: return miner.objectAppear.get();
      case ObjectState::Attack: return miner.objectAttack.get();
      case ObjectState::Idle:
      case ObjectState::Drag: return miner.objectDrag.get();
      case ObjectState::Move:
      case ObjectState::MoveBackMiner: return miner.objectMovementBackMiner.get();
      case ObjectState::BossAppear: return miner.objectBossAppear.get();
      default: return nullptr;
    }
  }
  // Replaces the saved crew with exactly these miners, in the order given, so a test may index
  // minersActive by that order.
  void SaveCrew(std::vector<std::pair<std::string, int>> active) {
    MinerInformations crew;
    for (auto& [id, level] : active) crew.minersActive.push_back({id, level, std::nullopt});
    saves->MinerInformationLocalData()->Save(crew);
  }
  MinerInformations Crew() { return saves->MinerInformationLocalData()->GetData(); }
};

// Each row puts the miner in a known state, asks the controller for the next one, and expects
// either a complete switch (id, object and one log line) or no change at all.
TEST_F(CharaterStateManagerTest, TheGuardsOfASwitch) {
  struct Case {
    ObjectState current, next;
    bool forced;
    bool empty;  // no state object (what a GetState that switched by itself answers)
    bool applied;
  };
  using S = ObjectState;
  // Forcing lifts only some refusals: Move to Attack is refused plainly but passes when forced,
  // while Idle to Appear and BossAppear to Idle are refused even when forced. A null object is
  // refused either way.
  const std::vector<Case> cases = {
      {S::Attack, S::Appear, false, false, false},      {S::Idle, S::Appear, true, false, false},
      {S::Move, S::Attack, false, false, false},        {S::MoveBackMiner, S::Attack, false, false, false},
      {S::Move, S::Idle, false, false, true},           {S::MoveBackMiner, S::Idle, false, false, true},
      {S::Move, S::Attack, true, false, true},          {S::MoveBackMiner, S::Attack, true, false, true},
      {S::BossAppear, S::Idle, true, false, false},     {S::BossAppear, S::MoveBackMiner, false, false, true},
      {S::Attack, S::Idle, false, true, false},         {S::Attack, S::Idle, true, true, false},
      {S::Attack, S::Idle, false, false, true},
  };
  auto& miner = MakeMiner("m1");
  for (const auto& c : cases) {
    SCOPED_TRACE(ObjectStateName(c.current) + " -> " + ObjectStateName(c.next) + (c.forced ? " forced" : ""));
    // The qualified call runs the base class's switch, so the starting state is set without the
    // guards under test having a say.
    miner.ObjectStateManager::SwitchState(PlainState(miner, c.current), c.current);
    ObjectStateBase* next = c.empty ? nullptr : PlainState(miner, c.next);
    // Counted after the starting state is set, so only the guarded switch can add to the
    // difference.
    const int before = Lines("change state : ");
    miner.SwitchState(next, c.next, {}, c.forced);
    EXPECT_EQ(miner.CurrentTypeState(), c.applied ? c.next : c.current);
    EXPECT_EQ(miner.CurrentState(), c.applied ? next : PlainState(miner, c.current));
    EXPECT_EQ(Lines("change state : ") - before, c.applied ? 1 : 0);
  }
  // Three rows are applied with Idle as the next state: from Move, from MoveBackMiner and the last
  // one from Attack. The row that merely starts in Idle adds no such line.
  EXPECT_EQ(Lines("miner :Miner(copy)change state : Idle"), 3);
}

// The miner stands at z 2 in column 0. A target at z 3 gives the path walk, one at z 2 or 0 the
// direct walk; without a usable target the miner moves to a free column or falls idle.
TEST_F(CharaterStateManagerTest, ChoosingATargetInTheMinersColumn) {
  struct Case {
    std::string name;
    float targetZ;      // the target in the miner's column (x = 3); NaN: none there
    bool othersHeld;    // every other column belongs to someone else
    bool stopped;
    std::string line;
    // With a target found, GetState only answers an object, so the id is still the initial Appear.
    // Without one it has already switched the miner and the id is the new one.
    ObjectState id;     // the id the miner is under afterwards
    int answer;         // 0 none, 1 direct walk, 2 path walk
  };
  // NaN does not compare equal even to itself, so the rows are told apart with isnan and not with
  // ==.
  const float none = std::nanf("");
  const std::vector<Case> cases = {
      {"no target, a free column", none, false, false, "Move back", ObjectState::MoveFindTarget, 0},
      {"no target, no free column", none, true, false, "change state idle", ObjectState::Idle, 0},
      {"stopped with a target", 0, false, true, "Move back", ObjectState::MoveFindTarget, 0},
      {"a deeper target", 3, false, false, "Move Find target :", ObjectState::Appear, 2},
      {"a target at the same depth", 2, false, false, "Move Find target :", ObjectState::Appear, 1},
      {"a nearer target", 0, false, false, "Move Find target :", ObjectState::Appear, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row lets the log counts below be exact and keeps one row's column
    // owners out of the next.
    MakeWorld();
    AddTarget({2, 0, 0});  // another column keeps a target, so it stays free
    MinerTesting::TestTarget* target = std::isnan(c.targetZ) ? nullptr : &AddTarget({3, 0, c.targetZ});
    // Starts at 1 because column 0 is the miner's own. Column 1 holds the other target, and with
    // an owner it can no longer be claimed, which leaves the idle outcome.
    if (c.othersHeld)
      for (int k = 1; k < TargetManager::COLUM_COUNT; ++k) TargetManager::targetFlowColum[k].id = "other";
    auto& miner = MakeMiner("m1", 1, {3, 0, 2});
    miner.isStopMine = c.stopped;
    ObjectStateBase* answer = miner.GetState(ObjectState::MoveFindTarget);
    EXPECT_EQ(Lines("get state : MoveFindTarget"), 1);
    EXPECT_EQ(Lines(c.line), 1);
    EXPECT_EQ(miner.CurrentTypeState(), c.id);
    if (c.answer == 0) {
      EXPECT_EQ(answer, nullptr);
      EXPECT_EQ(Lines(c.stopped ? "ColumCompleted :True" : "ColumCompleted :False"), 1);
      // The miner's column is marked completed even in the stopped row, where a target still
      // stands in it.
      EXPECT_EQ(TargetManager::targetFlowColum[0].id, std::string(TargetManager::COMPLETED_COLUM));
      if (c.line == "Move back") {
        EXPECT_EQ(miner.CurrentState(), miner.objectMovementBack.get());
        EXPECT_EQ(TargetManager::targetFlowColum[1].id, "m1");  // the free column it claimed
      } else {
        EXPECT_EQ(miner.CurrentState(), miner.objectDrag.get());
        EXPECT_TRUE(miner.isStopMine);
      }
    } else {
      EXPECT_EQ(answer, c.answer == 1 ? static_cast<ObjectStateBase*>(miner.objectMovementFindTarget.get())
                                      : miner.objectMovementToTarget.get());
      // The target is claimed and recorded while the state is being chosen, before anyone calls
      // SwitchState with the answer.
      EXPECT_EQ(target->GetSuperVisor(), &miner);
      EXPECT_EQ(miner.TargetFinding().target.Get(), &target->GetNode());
      EXPECT_EQ(miner.TargetFinding().pos, target->GetNode().Position());
    }
  }
}

// With no target in the world the request ends in the win object, held under the id Idle, so the
// id alone would not show the win stance.
TEST_F(CharaterStateManagerTest, AnotherColumnOrTheWinStance) {
  auto& miner = MakeMiner("m1", 1, {3, 0, 2});
  EXPECT_EQ(miner.GetState(ObjectState::MoveFindOtherTarget), nullptr);  // nothing announced at all
  EXPECT_EQ(miner.CurrentState(), miner.objectWin.get());
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Idle);
  EXPECT_EQ(Lines("miner completed colum :m1", Engine::LogLevel::Warning), 1);

  auto& target = AddTarget({3, 0, -1});
  miner.ObjectStateManager::SwitchState(miner.objectDrag.get(), ObjectState::Idle);
  // This request answers the path walk for a target nearer than the miner, where MoveFindTarget
  // gave the direct walk for a nearer one.
  EXPECT_EQ(miner.GetState(ObjectState::MoveFindOtherTarget), miner.objectMovementToTarget.get());
  EXPECT_EQ(Lines("Target finding: Type - Attack - Position = "), 1);
  EXPECT_EQ(Lines("Move Find other target :"), 1);
  EXPECT_EQ(target.GetSuperVisor(), &miner);
}

// Both miners end up with the same state object, objectDrag, so the id is what separates a miner
// that fell idle from one being dragged.
TEST_F(CharaterStateManagerTest, AStoppedMinerFallsIdleUnlessInTheDragStance) {
  auto& attacking = MakeMiner("a", 1, {3, 0, 2});
  auto& dragged = MakeMiner("d", 1, {2, 0, 2});
  attacking.SwitchState(attacking.GetState(ObjectState::Attack), ObjectState::Attack);
  dragged.SwitchState(dragged.GetState(ObjectState::Drag), ObjectState::Drag);
  attacking.isStopMine = dragged.isStopMine = true;
  // The flag is set directly and has no effect until the controller's frame step sees it, so a
  // frame has to pass.
  game->Frames(1);
  EXPECT_EQ(attacking.CurrentState(), attacking.objectDrag.get());
  EXPECT_EQ(attacking.CurrentTypeState(), ObjectState::Idle);
  EXPECT_EQ(dragged.CurrentTypeState(), ObjectState::Drag);
  // Active sends the idle one back to work in another column; the dragged one is not idle
  dragged.Active();
  EXPECT_TRUE(dragged.isStopMine);
  attacking.Active();
  EXPECT_FALSE(attacking.isStopMine);
  EXPECT_EQ(attacking.CurrentState(), attacking.objectWin.get());  // no target anywhere
}

// The switch asks once and the following frames add exactly one more request: two after five
// frames, not six.
TEST_F(CharaterStateManagerTest, TheAttackAnimationIsAskedForOnceMoreAfterTheFirstFrame) {
  auto& miner = MakeMiner("m1", 1, {3, 0, 2});
  miner.SwitchState(miner.GetState(ObjectState::Attack), ObjectState::Attack);
  EXPECT_EQ(Lines("Change anim : Attack", Engine::LogLevel::Warning), 1);
  game->Frames(5);
  EXPECT_EQ(Lines("Change anim : Attack", Engine::LogLevel::Warning), 2);
  EXPECT_TRUE(miner.isChange);
}

// Only a boxed false lets the miner go on. An empty payload and true both stop it, and a payload
// of another type stops it too but leaves a warning.
TEST_F(CharaterStateManagerTest, StopPayloadsAndTheEndOfTheMap) {
  auto& miner = MakeMiner("m1");
  struct Case {
    std::any data;
    bool stopped;
    bool warns;
  };
  for (const Case& c : {Case{std::any(false), false, false}, Case{std::any(), true, false},
                        Case{std::any(true), true, false}, Case{std::any(3), true, true}}) {
    // Starts from the opposite of the expected value, so a call that left the flag alone would
    // fail.
    miner.isStopMine = !c.stopped;
    const int warnings = Lines("StopMiner expects a bool", Engine::LogLevel::Warning);
    miner.StopMiner(c.data);
    EXPECT_EQ(miner.isStopMine, c.stopped);
    EXPECT_EQ(Lines("StopMiner expects a bool", Engine::LogLevel::Warning) - warnings, c.warns ? 1 : 0);
  }
  // The last row left the miner stopped, so the flag is cleared to show that the notification
  // itself sets it.
  miner.isStopMine = false;
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::END_MAP);
  EXPECT_TRUE(miner.isStopMine);
}

// Merging m2 into m1, both at level 2, gives 2 + 1 = 3. The record drops m2 and raises m1, so two
// of the three entries remain.
TEST_F(CharaterStateManagerTest, AMergeOfEqualLevelsRaisesTheLevelAndSavesOnce) {
  SaveCrew({{"m1", 2}, {"m2", 2}, {"m3", 1}});
  auto& miner = MakeMiner("m1", 2, {3, 0, 2});
  auto& other = MakeMiner("m2", 2, {2, 0, 2});
  auto& lower = MakeMiner("m3", 1, {1, 0, 2});
  const int savesBefore = Lines("Save data :");
  std::vector<std::pair<bool, CharacterInformation*>> calls;
  miner.OnUpLevel(1, other.dataSave.Get(), [&](bool ok, CharacterInformation* info) { calls.emplace_back(ok, info); });
  ExpectError("On Up Miner Level");  // it had no target to let go
  EXPECT_EQ(miner.GetCharacterLevel(), 3);
  EXPECT_EQ(miner.CurrentData(), miner.GetDataByLevel(3));
  EXPECT_EQ(miner.txtLevel->Text(), "3");
  // The callback runs exactly once and hands over the surviving miner's own data, not that of the
  // one merged in.
  EXPECT_EQ(calls, (std::vector<std::pair<bool, CharacterInformation*>>{{true, miner.dataSave.Get()}}));
  // Removing m2 and raising m1 are two changes to the record, yet they are written together in one
  // save.
  EXPECT_EQ(Lines("Save data :") - savesBefore, 1);
  EXPECT_EQ(Lines("Remove id :m2"), 1);
  EXPECT_EQ(Lines("Save id :m1level :3"), 1);
  const auto crew = Crew();
  ASSERT_EQ(crew.minersActive.size(), 2u);
  EXPECT_EQ(crew.minersActive[0].id, "m1");
  EXPECT_EQ(crew.minersActive[0].level, 3);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Upgrade);

  // different levels: idle, reported as failed, nothing saved; no callback is fine too
  calls.clear();
  const int savesNow = Lines("Save data :");
  // The levels now differ, 1 against 3, because the merge above has raised m1.
  lower.OnUpLevel(1, miner.dataSave.Get(), [&](bool ok, CharacterInformation* info) { calls.emplace_back(ok, info); });
  lower.OnUpLevel(1, miner.dataSave.Get(), {});
  // Only one entry, since the second call had no callback to report to.
  EXPECT_EQ(calls, (std::vector<std::pair<bool, CharacterInformation*>>{{false, lower.dataSave.Get()}}));
  EXPECT_EQ(lower.CurrentTypeState(), ObjectState::Idle);
  EXPECT_EQ(lower.GetCharacterLevel(), 1);
  EXPECT_EQ(Lines("Save data :") - savesNow, 0);
}

TEST_F(CharaterStateManagerTest, ASwapSavesTheNewLevel) {
  SaveCrew({{"m1", 1}});
  auto& miner = MakeMiner("m1", 1, {3, 0, 2});
  auto& target = AddTarget({3, 0, 0});
  // The link goes both ways: the miner knows its target and the target its supervisor. Both are
  // set so that the refresh after the swap has something to let go.
  miner.SetTarget({TargetType::Attack, &target.GetNode(), {}});
  target.SetObjectStateManager(&miner);
  miner.OnSwap(std::any(3), true);
  EXPECT_EQ(miner.GetCharacterLevel(), 3);
  EXPECT_EQ(Crew().minersActive[0].level, 3);
  EXPECT_EQ(Lines("Save id :m1level :3"), 1);
  EXPECT_EQ(target.GetSuperVisor(), nullptr);  // let go by the refresh
  EXPECT_EQ(miner.CurrentState(), miner.objectMovementFindTarget.get());
  // a level out of the data's range keeps the data it had; a payload that is not a level is refused
  miner.OnSwap(std::any(9), false);
  ExpectError("level 9 has no data (3 levels); keeping the previous level's data");
  // The data in use stays that of level 3, the last level that has any.
  EXPECT_EQ(miner.CurrentData(), miner.GetDataByLevel(3));
  // Text is not converted to a level, even when it spells a number.
  miner.OnSwap(std::any(std::string("4")), false);
  ExpectError("a swap needs a boxed int level");
}

}  // namespace

// Dragging miners with the pointer, through the input's own path (presses, moves and releases
// on the miners' grab boxes, seen by the game's camera): merges, level swaps, drops that go back,
// the 3-second hold limit, the upgrade display, the boss's arrival, and the drag countdown that
// must never outlive its miner.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxShape.h"
#include "engine/view/ViewCamera.h"
#include "game/characters/DragDropObject.h"
#include "game/core/CooldownManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/flow/LevelTimer.h"
#include "game/save/MinerInformationLocalData.h"
#include "tests/game/characters/MinerWorld.h"

namespace {

using DataLoader::Runtime::LocalData::MinerInformations;
using Testing::TopicLog;

// Plays whole drags on a real input path: pointer events are injected at screen points computed by
// the camera, frames are run, and the outcome is read from the miners, the saved crew, the
// observer's notifications and the log. Miner() puts each miner in its own slot and appends it to
// the crew record, so the order of those calls is the order Saved() returns. Input takes effect
// only when frames run, so each injection is followed by some. Tests that loop over cases build a
// new game each time, and references to miners die with the old one.
constexpr float kRow = 3;  // the miners' line; their cubes are 3 in front of it

class DragDropObjectTest : public MinerTesting::MinerWorld {
 protected:
  // Calls HubTest's SetUp by name, so anything MinerWorld might do in its own is passed over; the
  // world comes from MakeDragWorld.
  void SetUp() override {
    Testing::HubTest::SetUp();
    MakeDragWorld();
  }
  // A fresh game: the fixture miner with seven levels of data, the registry of countdowns and
  // the game's camera over the miners' line.
  void MakeDragWorld() {
    // Tests call this again for each case. Without the reset, Miner() would save the previous
    // game's miners into the new one.
    crew = {};
    const auto assets = FixtureCopy({});
    std::filesystem::copy(Testing::FixtureAssets() / "Characters", assets / "Characters",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto data = nlohmann::json::parse(std::ifstream(assets / "Characters/MinerData.json"));
    // A copy, not a reference, because the next line replaces the array it is taken from.
    const auto first = data["data"][0];
    data["data"] = nlohmann::json::array();
    // All seven levels get the same data, so a level is told from another by its number alone.
    for (int level = 1; level <= DragDropObject::kMaxLevel; ++level) data["data"].push_back(first);
    std::ofstream(assets / "Characters/MinerData.json") << data.dump();
    // Comes after the data file is rewritten, because the world is built from this assets folder.
    MakeWorld(2, {}, assets);

    // Cooldowns() dereferences the shared countdown system without a check, so a manager is put in
    // the world before any test asks for it.
    Rt().MakeNode("Cooldowns").Attach<Cooldown::CooldownManager>();
    timer = &Rt().MakeNode("LevelTimer").Attach<UI::LevelTimer>();
    auto& cameraNode = Rt().MakeNode("Main Camera");
    // x 0.5 lies midway between the slots at 0 and 1 that the tests use.
    cameraNode.SetPosition({0.5f, 10, 8.5f});
    cameraNode.SetEuler({45, 180, 0});
    camera = &cameraNode.Attach<Engine::ViewCamera>();
    camera->main = true;
  }

  // A miner as the crew makes it, plus the grab box, the tag and the drag handle of the game's
  // template, standing in its own slot of the line at x; saved as active.
  CharaterStateManager& Miner(const std::string& id, int level, float x) {
    // The slot is the miner's parent and stays behind when the miner goes, which lets a test see
    // that a merge has emptied it.
    auto& slot = Rt().MakeNode("Slot " + id);
    slot.SetPosition({x, 0, kRow});
    Engine::SpawnOptions options;
    options.parent = &slot;
    options.local = true;
    Engine::Node* node = Rt().Spawn(MinerTesting::kMinerTemplate, options);
    node->SetEuler({0, 180, 0});
    node->SetTag(std::string(DragDropObject::kPlayerTag));
    auto& box = node->Attach<Engine::BoxShape>();
    box.SetCentre({0, 0, 0.3f});
    box.SetSize({0.8f, 1.1f, 0.8f});
    // Id, level and drag handle are in place before Initiation runs on the miner.
    node->Attach<CharacterInformation>().Initialize(id, level, {{"Pickaxe", 1}});
    node->Attach<DragDropObject>();
    auto* miner = node->Get<CharaterStateManager>();
    miner->Initiation();
    // The whole crew so far is saved each time, so the record matches the miners on the line after
    // every call.
    crew.minersActive.push_back({id, level, std::nullopt});
    saves->MinerInformationLocalData()->Save(crew);
    return *miner;
  }
  // Strikes the cube in front of it.
  void Attack(CharaterStateManager& miner) {
    // Every call adds another cube, even for a miner that already has one. The target is set
    // before the attack state is asked for.
    miner.SetTarget(CubeFor(miner));
    miner.SwitchState(miner.GetState(ObjectState::Attack), ObjectState::Attack);
  }
  // Walks to a cube far in front of it.
  void WalkToCube(CharaterStateManager& miner) {
    TargetInfo far = CubeFor(miner, 6);
    miner.SetTarget(far);
    // Uses the walking object directly. GetState(MoveFindTarget) would choose a target by itself
    // and might switch the miner to another state.
    miner.SwitchState(miner.objectMovementFindTarget.get(), ObjectState::MoveFindTarget);
  }
  TargetInfo CubeFor(CharaterStateManager& miner, float ahead = 3) {
    // Ahead means towards smaller z: from the line at z 3 the default cube stands at z 0, and the
    // one 6 ahead at z -3.
    const Engine::Vec3 at = miner.GetNode().Position() - Engine::Vec3{0, 0, ahead};
    auto& cube = AddTarget(at);
    return TargetInfo{TargetType::Attack, &cube.GetNode(), at};
  }

  Engine::Vec2 Screen(const Engine::Vec3& world) const {
    const Engine::Vec3 s = camera->WorldToScreen(world);
    return {s.x, s.y};
  }
  // Presses on the miner, carries it to the point in `moves` frames and lets go in the next.
  void DragTo(const CharaterStateManager& miner, const Engine::Vec3& to, int moves = 6) {
    Engine::DragScreen(Rt(), Screen(miner.GetNode().Position()), Screen(to), moves);
    // One frame for the press, one for each move and one for the release: 6 moves take 8 frames.
    game->Frames(moves + 2);
  }
  void Press(const CharaterStateManager& miner) {
    Engine::Input::Of(Rt()).Inject(Engine::InputEvent::Down(Screen(miner.GetNode().Position())));
    game->Frames(1);
  }
  void Release() {
    // Lets go where the pointer already is, so the release adds no movement of its own.
    Engine::Input::Of(Rt()).Inject(Engine::InputEvent::Up(Engine::Input::Of(Rt()).Pointer().screen));
    game->Frames(1);
  }
  // Dereferences the handle without a check, so it may be called only while the component is still
  // on the miner.
  static DragDropObject& Handle(const CharaterStateManager& miner) { return *miner.GetNode().Get<DragDropObject>(); }
  Cooldown::CooldownSystem& Cooldowns() { return *Cooldown::CooldownSystem::Instance(); }
  // Reads the saved record and not the live miners, so a level that changed without being saved
  // shows up as a difference.
  std::vector<std::pair<std::string, int>> Saved() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& m : saves->MinerInformationLocalData()->GetData().minersActive) out.emplace_back(m.id, m.level);
    return out;
  }

  Engine::ViewCamera* camera = nullptr;
  UI::LevelTimer* timer = nullptr;
  MinerInformations crew;
};

// Equal levels below the maximum merge into the target, 3 and 3 giving 4. Different levels are
// exchanged, 2 and 5 becoming 5 and 2. Any other drop changes nothing, and in all but the merge
// the carried miner goes home and resumes its attack.
TEST_F(DragDropObjectTest, ADropOnAnotherMinerMergesSwapsOrGoesBack) {
  enum class Stance { Attacking, WalkingToCube };
  struct Case {
    const char* name;
    int carried, target;
    Stance stance;
    // after the drop
    std::vector<std::pair<std::string, int>> saved;
    // A merge is written in one save, while a swap takes two, one for each miner's new level.
    int saves, merges;
    bool carriedGone;
    ObjectState targetState;
  };
  const Case cases[] = {
      {"equal levels merge", 3, 3, Stance::Attacking, {{"B", 4}}, 1, 1, true, ObjectState::Upgrade},
      {"level 7 merges with nobody", 7, 7, Stance::Attacking, {{"A", 7}, {"B", 7}}, 0, 0, false, ObjectState::Attack},
      {"other levels swap", 2, 5, Stance::Attacking, {{"A", 5}, {"B", 2}}, 2, 0, false, ObjectState::MoveFindTarget},
      {"no swap with a miner walking to a cube", 2, 5, Stance::WalkingToCube, {{"A", 2}, {"B", 5}}, 0, 0, false,
       ObjectState::MoveFindTarget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeDragWorld();
    auto& carried = Miner("A", c.carried, 1);
    auto& target = Miner("B", c.target, 0);
    Attack(carried);
    if (c.stance == Stance::Attacking) Attack(target);
    else WalkToCube(target);
    game->Frames(1);
    const Engine::Vec3 home = carried.GetNode().Position();
    // This reference turns empty when the node goes. After a merge `carried` must not be touched,
    // so that branch uses only the target and the slot pointer fetched beforehand.
    Engine::Ref<Engine::Node> carriedNode(&carried.GetNode());
    Engine::Node* slot = carried.GetNode().Parent();
    // Starts listening after the miners are set up, so it counts only what the drag announces.
    TopicLog merges(Const::ObserverKey::MERGE_MINER_KEY);
    const int savesBefore = Lines("Save data :");

    DragTo(carried, target.GetNode().Position());

    EXPECT_EQ(Saved(), c.saved);
    EXPECT_EQ(Lines("Save data :") - savesBefore, c.saves);
    EXPECT_EQ(merges.Count(), static_cast<size_t>(c.merges));
    EXPECT_EQ(target.CurrentTypeState(), c.targetState);
    EXPECT_EQ(!carriedNode, c.carriedGone);
    if (c.carriedGone) {
      EXPECT_EQ(slot->ChildCount(), 0);  // the slot was freed at once
      EXPECT_EQ(target.GetCharacterLevel(), 4);
      EXPECT_EQ(Lines("Mer True"), 1);
      ExpectError("TutorialController == null");  // the merge step of the tutorial, passed
    } else {
      EXPECT_EQ(carried.GetNode().Position(), home);
      EXPECT_EQ(carried.GetNode().Tag(), DragDropObject::kPlayerTag);
      EXPECT_EQ(carried.CurrentTypeState(), ObjectState::Attack);  // resumes what it was doing
      // A was made first and is saved first, so entry 0 is the carried miner. This holds only
      // where both survive; after a merge the record has a single entry.
      EXPECT_EQ(carried.GetCharacterLevel(), c.saved[0].second);
      EXPECT_EQ(target.GetCharacterLevel(), c.saved[1].second);
      EXPECT_EQ(Lines("Reset positionTrue"), 1);
    }
    // Only the swap row saves twice, so this picks out the swap.
    if (c.saves == 2) {
      EXPECT_EQ(Lines("Mer False"), 1);
      EXPECT_EQ(target.CurrentState(), target.objectMovementFindTarget.get());  // walks on
    }
  }
}

TEST_F(DragDropObjectTest, APressPicksTheMinerUpAndTheReleasePutsItDown) {
  auto& miner = Miner("A", 1, 1);
  Attack(miner);
  game->Frames(1);
  auto* cube = miner.TargetFinding().target->Get<TargetObject>();
  // Attack() gives the miner its cube but does not make the miner the cube's supervisor. Without
  // this line the check that the cube is let go would pass from the start.
  cube->SetObjectStateManager(&miner);
  TopicLog drags(Const::ObserverKey::DRAG_DROP_CHARACTER);
  auto& handle = Handle(miner);
  auto* box = miner.GetNode().Get<Engine::BoxShape>();

  Press(miner);
  ASSERT_EQ(drags.Count(), 1u);
  // The payload is false at the pick-up and true at the release.
  EXPECT_FALSE(std::any_cast<bool>(drags.payloads[0]));
  EXPECT_TRUE(handle.isDragging);
  // The handle remembers the state from before the pick-up, and the release brings it back.
  EXPECT_EQ(handle.currentStateType, ObjectState::Attack);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Drag);
  EXPECT_EQ(cube->GetSuperVisor(), nullptr);  // the cube is let go
  EXPECT_EQ(handle.selectedObject.Get(), &miner.GetNode());
  EXPECT_EQ(miner.GetNode().Tag(), DragDropObject::kCarriedTag);
  EXPECT_TRUE(Cooldowns().IsOnCooldown("Drag-A"));
  // The countdown has already run for the one frame of the press, so 3 seconds have become 3 -
  // 1/60, about 2.983.
  EXPECT_NEAR(Cooldowns().GetRemainingDuration("Drag-A"), DragDropObject::kHoldSeconds - 1.0f / 60, 1e-4);

  // under the finger at the miner's depth from the camera, lifted to the carrying height
  const Engine::Vec2 finger = Screen({2.5f, 0, kRow - 1});
  // Worked out before the move is injected: the depth is that of the miner where it still stands,
  // and it would differ once the miner has moved.
  const Engine::Vec3 under = camera->ScreenToWorld(finger.x, finger.y, camera->WorldToScreen(miner.GetNode().Position()).z);
  Engine::Input::Of(Rt()).Inject(Engine::InputEvent::Move(finger));
  game->Frames(1);
  const Engine::Vec3 carried = miner.GetNode().Position();
  EXPECT_NEAR(carried.x, under.x, 1e-4);
  EXPECT_NEAR(carried.z, under.z, 1e-4);
  EXPECT_FLOAT_EQ(carried.y, DragDropObject::kCarryHeight);
  EXPECT_FALSE(box->Enabled());

  Release();
  ASSERT_EQ(drags.Count(), 2u);
  EXPECT_TRUE(std::any_cast<bool>(drags.payloads[1]));
  EXPECT_FALSE(Cooldowns().IsOnCooldown("Drag-A"));
  EXPECT_FALSE(handle.isDragging);
  EXPECT_FALSE(handle.selectedObject);
  EXPECT_TRUE(box->Enabled());
  // Let go over empty ground, it returns to its slot rather than staying under the pointer.
  EXPECT_EQ(miner.GetNode().Position(), (Engine::Vec3{1, 0, kRow}));
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Attack);
}

// The missing target is logged as an error but does not stop the pick-up.
TEST_F(DragDropObjectTest, AMinerWithNoTargetIsStillPickedUp) {
  auto& miner = Miner("A", 1, 1);
  game->Frames(1);
  Press(miner);
  ExpectError("Drag Object: ");
  EXPECT_TRUE(Handle(miner).isDragging);
  Release();
}

TEST_F(DragDropObjectTest, HoldingThreeSecondsPutsItBackWithoutASwapEvenAfterOne) {
  auto& carried = Miner("A", 2, 1);
  auto& other = Miner("B", 5, 0);
  Attack(carried);
  Attack(other);
  game->Frames(1);
  DragTo(carried, other.GetNode().Position());
  ASSERT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"A", 5}, {"B", 2}}));
  // The swap left this miner walking to a cube, a state in which swaps are refused anyway. Back in
  // attack it could be swapped with, so the unchanged levels at the end really come from the hold
  // limit.
  Attack(other);
  game->Frames(1);

  // carried over the other miner and held there: the hold limit, not a drop
  Engine::Input& input = Engine::Input::Of(Rt());
  input.Inject(Engine::InputEvent::Down(Screen(carried.GetNode().Position())));
  // The move arrives one frame after the press, hence the two frames below.
  input.InjectAfter(1, Engine::InputEvent::Move(Screen(other.GetNode().Position())));
  game->Frames(2);
  EXPECT_NE(carried.GetNode().Position(), (Engine::Vec3{1, 0, kRow}));
  // The first drop has already logged a reset, so the new one is counted from here.
  const int resets = Lines("Reset positionTrue");
  game->Seconds(DragDropObject::kHoldSeconds);
  EXPECT_EQ(Lines("Reset positionTrue"), resets + 1);
  // The drag is over although the pointer is still pressed.
  EXPECT_FALSE(Handle(carried).isDragging);
  EXPECT_EQ(carried.GetNode().Position(), (Engine::Vec3{1, 0, kRow}));
  EXPECT_EQ(carried.CurrentTypeState(), ObjectState::Attack);
  EXPECT_FALSE(Cooldowns().IsOnCooldown("Drag-A"));

  // the finger lifted later: a drop at home, on nobody
  TopicLog drags(Const::ObserverKey::DRAG_DROP_CHARACTER);
  Release();
  // The late release is still announced once, but it neither merges nor swaps.
  EXPECT_EQ(drags.Count(), 1u);
  EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"A", 5}, {"B", 2}}));
  EXPECT_EQ(carried.GetCharacterLevel(), 5);
  EXPECT_EQ(other.GetCharacterLevel(), 2);
}

TEST_F(DragDropObjectTest, ADragDuringTheUpgradeDisplayKeepsTheDragStanceUntilTheDisplayEnds) {
  auto& miner = Miner("A", 2, 1);
  miner.SetTarget(CubeFor(miner));
  game->Frames(1);
  // The callback runs when the upgrade display ends and sends the miner back to its target.
  miner.SwitchState(miner.GetState(ObjectState::Upgrade), ObjectState::Upgrade, [&miner] { miner.OnContinueMoveTarget(); });
  DragTo(miner, {2.5f, 0, kRow - 1});
  EXPECT_EQ(miner.GetNode().Position(), (Engine::Vec3{1, 0, kRow}));
  // Elsewhere a drop restores the earlier state at once. Here the miner is home but keeps the id
  // Drag until the callback moves it on.
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Drag);
  EXPECT_EQ(miner.CurrentState(), miner.objectDrag.get());
  // The drag took only 8 frames, so the display was still running at the drop; this wait lets it
  // finish.
  game->Seconds(1.5);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::MoveFindTarget);
}

// The miner or its handle disappears in three different ways while the countdown runs, and in none
// of them may the end of the countdown still put anything back.
TEST_F(DragDropObjectTest, AMinerGoingWhileHeldNeverHearsFromItsCountdown) {
  struct Case {
    const char* name;
    int bossArrival;  // 1: START_FIGHT_BOSS; 0: the crew's run-out discards it; -1: only the handle goes
  };
  for (const Case& c : {Case{"boss arrival", 1}, Case{"run-out", 0}, Case{"handle removed", -1}}) {
    SCOPED_TRACE(c.name);
    MakeDragWorld();
    auto& carried = Miner("A", 2, 1);
    auto& other = Miner("B", 2, 0);
    Attack(carried);
    Attack(other);
    game->Frames(1);
    Engine::Ref<Engine::Node> carriedNode(&carried.GetNode());
    Engine::Ref<Engine::Node> otherNode(&other.GetNode());
    Press(carried);
    ASSERT_TRUE(Cooldowns().IsOnCooldown("Drag-A"));
    if (c.bossArrival == 1) {
      Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(
          Const::ObserverKey::START_FIGHT_BOSS);
      EXPECT_FALSE(Cooldowns().IsOnCooldown("Drag-A"));  // stopped before the miner goes
    } else if (c.bossArrival == 0) {
      carried.GetNode().Discard();
    } else {
      // Removes only the component; the miner's node stays, which is why this case expects the
      // reference to remain valid.
      Handle(carried).Remove();
    }
    // Half a second past the hold limit, so a countdown left running would have ended by now.
    game->Seconds(DragDropObject::kHoldSeconds + 0.5);
    EXPECT_EQ(!carriedNode, c.bossArrival >= 0);
    EXPECT_TRUE(otherNode);  // only the carried miner goes
    EXPECT_FALSE(Cooldowns().IsOnCooldown("Drag-A"));
    // The shorter text matches a reset line whatever value follows it.
    EXPECT_EQ(Lines("Reset position"), 0);
    EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 2}}));  // its record stays
    ExpectError("TutorialController == null");
    // The pointer is still down, and letting go must also work when there is no longer a handle or
    // a miner to put down.
    Release();
  }
}

TEST_F(DragDropObjectTest, OnceTheMiningPhaseIsOverNothingIsPickedUpAndAHeldMinerWaitsForTheBoss) {
  auto& held = Miner("A", 2, 1);
  auto& other = Miner("B", 2, 0);
  Attack(held);
  Attack(other);
  game->Frames(1);
  Press(held);
  // The phase ends between the press and the release, so the release finds it already over: the
  // miner goes home but idles, stopped, instead of resuming its attack.
  timer->EndMiningPhaseEarly();
  Release();
  EXPECT_EQ(held.GetNode().Position(), (Engine::Vec3{1, 0, kRow}));
  EXPECT_EQ(held.CurrentTypeState(), ObjectState::Idle);  // the boss-arrival stance, then idle
  EXPECT_TRUE(held.isStopMine);
  EXPECT_TRUE(held.warningObj->OnSelf());

  // Opened after the first release, so the count of zero speaks only for the second drag.
  TopicLog drags(Const::ObserverKey::DRAG_DROP_CHARACTER);
  // Both miners are level 2, a pair that would merge during the mining phase, so the unchanged
  // record shows the drag never began.
  DragTo(other, held.GetNode().Position());
  EXPECT_EQ(drags.Count(), 0u);
  EXPECT_EQ(other.CurrentTypeState(), ObjectState::Attack);
  EXPECT_EQ(other.GetNode().Position(), (Engine::Vec3{0, 0, kRow}));
  EXPECT_TRUE(other.GetNode().Get<Engine::BoxShape>()->Enabled());
  EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 2}}));
}

}  // namespace

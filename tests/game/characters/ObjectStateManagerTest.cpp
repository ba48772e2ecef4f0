// The state machine framework: the state ids and names, the base controller's switch and
// frame step, and the base state's continuation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "game/characters/ObjectState.h"
#include "game/characters/ObjectStateBase.h"
#include "game/characters/ObjectStateManager.h"
#include "game/config/CharacterData.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"

namespace {

// A state that counts its frame steps and may end itself from one.
class CountingState : public ObjectStateBase {
 public:
  // The target is copied before the state may end itself, because OnUpdateState runs the
  // continuation and that may already enter another state.
  void Update(ObjectStateManager& objectState, const StateTarget& target) override {
    ++updates;
    lastTarget = target;
    if (endOnUpdate) OnUpdateState(objectState);
  }
  int updates = 0;
  bool endOnUpdate = false;
  StateTarget lastTarget;
};

// A controller the way the concrete ones are built: states made once, entered through the
// shared entry, the current state stepped every frame.
class TestController : public ObjectStateManager {
 public:
  CountingState walk, rest;
  int updates = 0, loses = 0, wins = 0;
  StateTarget target = Engine::Vec3{1, 2, 3};
  // Passed to EnterState on each switch and arrives as the input argument of OnEnter. It is not
  // owned, so the object it points to has to outlive the switches that use it.
  const DataLoader::Runtime::ObjectData* levelData = nullptr;

  // Serves two ids only. Any other id gives nullptr, which is how the tests obtain an empty state
  // to hand to SwitchState.
  ObjectStateBase* GetState(ObjectState state) override {
    if (state == ObjectState::Move) return &walk;
    if (state == ObjectState::Idle) return &rest;
    return nullptr;
  }
  // Sends each switch through EnterState, unlike the base version that BaseSwitch reaches. The
  // dispatch flag plays no part here.
  void SwitchState(ObjectStateBase* stateBase, ObjectState id, std::function<void()> endUpdateAction = {},
                   bool isDispatch = false) override {
    (void)isDispatch;
    EnterState(stateBase, id, levelData, std::move(endUpdateAction));
  }
  void OnLose() override { ++loses; }
  void OnWin() override { ++wins; }
  // the base switch, reached the way a caller of the base class would
  void BaseSwitch(ObjectStateBase* stateBase, ObjectState id) { ObjectStateManager::SwitchState(stateBase, id, {}, false); }

 protected:
  // The counter goes up before the null check, so a frame step made without a current state would
  // still show in updates.
  void OnUpdate() override {
    ++updates;
    if (CurrentState()) CurrentState()->Update(*this, target);
  }
};

// Logs every state it is given, to check OnEnter's arguments.
class RecordingState : public ObjectStateBase {
 public:
  // Hands the continuation to the base entry, which stores it for OnUpdateState, then notes the
  // input pointer. Without the base call a later OnUpdateState would have nothing to run.
  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override {
    ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
    inputs.push_back(input);
  }
  void Update(ObjectStateManager&, const StateTarget&) override {}
  std::vector<const DataLoader::Runtime::ObjectData*> inputs;
};

// Leaves GetState and SwitchState as the base defines them, so a test can see the base behaviour
// by itself.
class PlainController : public ObjectStateManager {
 public:
  void OnLose() override {}
  void OnWin() override {}

 protected:
  void OnUpdate() override {}
};

// The position in the list is the numeric value of the id: "Appear" is 0, "Move" is 13 and
// "MoveBackMiner" is 18. Inserting an id in the middle shifts all later ones and fails here.
TEST(ObjectStateTest, TheNineteenIdsHaveTheirNames) {
  const std::vector<std::string> names = {"Appear",  "MoveFindTarget", "Attack", "Lose",   "MoveBack",
                                          "FillItem", "Win",            "Drag",   "Upgrade", "Shoot",
                                          "Idle",    "Death",          "Beaten", "Move",   "MoveFindOtherTarget",
                                          "Destroy", "BossAppear",     "RunAway", "MoveBackMiner"};
  // An assertion rather than an expectation, because the loop below indexes names up to
  // kObjectStateCount and would read past the end of a shorter list.
  ASSERT_EQ(static_cast<int>(names.size()), kObjectStateCount);
  for (int value = 0; value < kObjectStateCount; ++value) {
    EXPECT_EQ(ObjectStateName(static_cast<ObjectState>(value)), names[static_cast<size_t>(value)]) << value;
    // The way back from name to id has to give the same value, so the two directions cannot drift
    // apart.
    EXPECT_EQ(Engine::EnumFromName<ObjectState>(names[static_cast<size_t>(value)]), static_cast<ObjectState>(value));
  }
}

class ObjectStateManagerTest : public Testing::RuntimeTest {};

// The valid ids run from 0 to 18, so 19 is the first value above the table and -1 the first below
// it. Both fall back to the number as text. The running game is needed here because the warning is
// read from its log.
TEST_F(ObjectStateManagerTest, AnIdOutsideTheTableGivesItsNumberAndAWarning) {
  EXPECT_EQ(ObjectStateName(static_cast<ObjectState>(19)), "19");
  EXPECT_EQ(ObjectStateName(static_cast<ObjectState>(-1)), "-1");
  EXPECT_EQ(game->Log().CountContaining("ObjectState 19 has no name", Engine::LogLevel::Warning), 1);
}

TEST_F(ObjectStateManagerTest, TheBaseServesNoStateAndItsSwitchOnlyRecords) {
  auto& controller = Rt().MakeNode("Character").Attach<PlainController>();
  for (int value = 0; value < kObjectStateCount; ++value)
    EXPECT_EQ(controller.GetState(static_cast<ObjectState>(value)), nullptr) << value;
  RecordingState state;
  bool ran = false;
  // The base switch stores the state and its id but neither calls OnEnter nor keeps the
  // continuation. That is why inputs stays empty, endUpdateAction is unset and ran is still false
  // after OnUpdateState.
  controller.SwitchState(&state, ObjectState::Attack, [&] { ran = true; }, true);
  EXPECT_EQ(controller.CurrentState(), &state);
  EXPECT_EQ(controller.CurrentTypeState(), ObjectState::Attack);
  EXPECT_EQ(controller.GetObjectTypeState(), ObjectState::Attack);
  EXPECT_TRUE(state.inputs.empty());  // no OnEnter
  EXPECT_FALSE(state.endUpdateAction);
  state.OnUpdateState(controller);  // no continuation: nothing happens
  EXPECT_FALSE(ran);
}

// Follows the count through three phases: 3 frames without a state add 0, 2 frames in Move add 2,
// and 2 frames after the state is cleared leave it at 2.
TEST_F(ObjectStateManagerTest, TheFrameStepRunsOnlyWhileAStateIsCurrent) {
  auto& controller = Rt().MakeNode("Character").Attach<TestController>();
  game->Frames(3);
  EXPECT_EQ(controller.updates, 0);  // no state yet
  controller.SwitchState(controller.GetState(ObjectState::Move), ObjectState::Move);
  game->Frames(2);
  EXPECT_EQ(controller.updates, 2);
  EXPECT_EQ(controller.walk.updates, 2);
  EXPECT_EQ(std::get<Engine::Vec3>(controller.walk.lastTarget), (Engine::Vec3{1, 2, 3}));
  // Goes round EnterState, which would ignore a null state. The id still changes to Idle although
  // no state is current, so CurrentTypeState alone does not tell whether a state is running.
  controller.BaseSwitch(nullptr, ObjectState::Idle);  // the base takes an empty state as it is
  EXPECT_EQ(controller.CurrentState(), nullptr);
  EXPECT_EQ(controller.CurrentTypeState(), ObjectState::Idle);
  game->Frames(2);
  EXPECT_EQ(controller.updates, 2);
}

// GetState returns nullptr for the three ids in the loop. The shared entry must then leave both
// the current state and its id untouched, and must not run the continuation it was given.
TEST_F(ObjectStateManagerTest, AnEmptyStateFromGetStateIsIgnoredByTheSharedEntry) {
  auto& controller = Rt().MakeNode("Character").Attach<TestController>();
  controller.SwitchState(controller.GetState(ObjectState::Move), ObjectState::Move);
  for (ObjectState id : {ObjectState::Shoot, ObjectState::Death, ObjectState::RunAway})
    controller.SwitchState(controller.GetState(id), id, [] { FAIL() << "no continuation for an ignored switch"; });
  EXPECT_EQ(controller.CurrentState(), &controller.walk);
  EXPECT_EQ(controller.CurrentTypeState(), ObjectState::Move);
}

// One state object is entered three times with no frame in between, so the test ends it by hand
// through OnUpdateState. The second entry overwrites the first continuation, and the third, which
// brings none, clears it: ran stays at one element.
TEST_F(ObjectStateManagerTest, EnteringAgainReplacesTheContinuation) {
  auto& controller = Rt().MakeNode("Character").Attach<TestController>();
  DataLoader::Runtime::ObjectData level;
  controller.levelData = &level;
  std::vector<std::string> ran;
  RecordingState state;
  controller.SwitchState(&state, ObjectState::Attack, [&] { ran.push_back("first"); });
  controller.SwitchState(&state, ObjectState::Attack, [&] { ran.push_back("second"); });
  // Both entries pass the controller's levelData, so the same pointer is recorded twice.
  EXPECT_EQ(state.inputs, (std::vector<const DataLoader::Runtime::ObjectData*>{&level, &level}));
  state.OnUpdateState(controller);
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
  controller.SwitchState(&state, ObjectState::Attack);  // no continuation this time
  state.OnUpdateState(controller);
  EXPECT_EQ(ran.size(), 1u);
}

// Frame 1 steps walk, whose Update runs the continuation and so makes rest current. Frame 2 steps
// rest only. As rest.updates is then 1 and not 2, the newly entered state was not also stepped in
// the frame of the switch.
TEST_F(ObjectStateManagerTest, AStateThatEndsInItsFrameStepSwitchesWithinTheFrame) {
  auto& controller = Rt().MakeNode("Character").Attach<TestController>();
  // Stays set for the whole test, but walk ends just once because it is no longer current after
  // its first step.
  controller.walk.endOnUpdate = true;
  // the continuation enters the next state, replacing the running one's entry on the way
  controller.SwitchState(controller.GetState(ObjectState::Move), ObjectState::Move, [&controller] {
    controller.SwitchState(controller.GetState(ObjectState::Idle), ObjectState::Idle);
  });
  game->Frames(1);  // first run, then the first frame step
  EXPECT_EQ(controller.walk.updates, 1);
  EXPECT_EQ(controller.CurrentState(), &controller.rest);
  EXPECT_EQ(controller.CurrentTypeState(), ObjectState::Idle);
  game->Frames(1);
  EXPECT_EQ(controller.walk.updates, 1);
  EXPECT_EQ(controller.rest.updates, 1);
}

// The bus delivers a std::any, while TestController counts in the overrides without arguments. The
// counts show that the base overloads taking std::any pass the call on to them.
TEST_F(ObjectStateManagerTest, BusCallbacksReachTheLoseAndWinReactions) {
  auto& controller = Rt().MakeNode("Character").Attach<TestController>();
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  using Callback = void (ObjectStateManager::*)(const std::any&);
  // The callbacks are members of the base class, so the observer is built from a base pointer. The
  // cast to Callback picks the overload with the std::any parameter, as the bare name would be
  // ambiguous.
  ObjectStateManager* base = &controller;
  bus.AddObserver("Lose", Quillfen::DesignPattern::CallBackObserver(base, static_cast<Callback>(&ObjectStateManager::OnLose)));
  bus.AddObserver("Win", Quillfen::DesignPattern::CallBackObserver(base, static_cast<Callback>(&ObjectStateManager::OnWin)));
  // The payload 42 is not needed by the reaction. A notification without a payload, as for "Win",
  // arrives in the same way.
  bus.Notify("Lose", std::any(42));
  bus.Notify("Win");
  bus.Notify("Win");
  EXPECT_EQ(controller.loses, 1);
  EXPECT_EQ(controller.wins, 2);
}

}  // namespace

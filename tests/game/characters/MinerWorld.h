// A small mining world for the miner and crew tests: both hubs, a map builder with its start
// line where the test puts it, targets made by code in the six columns, miners from the
// fixture template, and a controller that only records the switches its states ask for.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/characters/CharacterInformation.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/ObjectStateBase.h"
#include "game/characters/ObjectStateManager.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"
#include "game/map/TargetObject.h"
#include "tests/game/config/HubTest.h"

namespace MinerTesting {

inline constexpr const char* kMinerTemplate = "Characters/Miner";

// A target whose ability to take damage the test sets.
class TestTarget : public TargetObject {
 public:
  using TargetObject::TakeDamage;
  bool CanTakeDamage() const override { return canTake; }
  void TakeDamage(float dmg, bool) override { hits.push_back(dmg); }
  bool canTake = true;
  std::vector<float> hits;
};

// A stance with no behaviour of its own.
class Stand : public ObjectStateBase {
 public:
  void Update(ObjectStateManager&, const StateTarget&) override {}
};

// Serves a stance per id and enters it the way the miner's controller does (OnEnter with the
// level data), recording every switch with its forcing flag.
class SwitchRecorder : public ObjectStateManager {
 public:
  struct Switch {
    ObjectState id;
    bool forced;
  };
  ObjectStateBase* GetState(ObjectState state) override {
    asked.push_back(state);
    return &stands[static_cast<size_t>(state)];
  }
  void SwitchState(ObjectStateBase* stateBase, ObjectState next, std::function<void()> action = {},
                   bool isDispatch = false) override {
    switches.push_back({next, isDispatch});
    EnterState(stateBase, next, data, std::move(action));
  }
  void OnLose() override {}
  void OnWin() override {}
  // Enters a state with the level data and a continuation, as a caller of SwitchState would.
  void Enter(ObjectStateBase& state, std::function<void()> action = {}) {
    ObjectStateManager::SwitchState(&state, ObjectState::MoveFindTarget);
    state.OnEnter(*this, data, std::move(action));
  }
  bool SwitchedTo(ObjectState id) const {
    for (const auto& s : switches)
      if (s.id == id) return true;
    return false;
  }

  const DataLoader::Runtime::ObjectData* data = nullptr;
  std::vector<Switch> switches;
  std::vector<ObjectState> asked;
  Stand stands[kObjectStateCount];
  StateTarget target;  // what the frame step hands the current state

 protected:
  void OnUpdate() override {
    if (CurrentState()) CurrentState()->Update(*this, target);
  }
};

class MinerWorld : public Testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeWorld();
  }
  void TearDown() override {
    ClaimTimerLines();
    HubTest::TearDown();
  }
  // The absent level timer logs one line per question: every one of them is expected.
  void ClaimTimerLines() {
    if (!game) return;
    game->Rt().GetLog().Flush();
    int lines = 0;
    for (const auto& e : game->Errors())
      if (e.find("LevelTimerPresenter == null") != std::string::npos) ++lines;
    if (lines > 0) ExpectError("LevelTimerPresenter == null", lines);
  }
  // Both hubs, a map builder with its start line at depth startZ and the six free columns
  // at x = 3, 2, ..., -2 (the fixture scene's start point).
  void MakeWorld(float startZ = 2, Prefs prefs = {}, const std::filesystem::path& assets = {}) {
    ClaimTimerLines();
    MakeHubs(assets, std::move(prefs));
    auto& mapNode = Rt().MakeNode("Map");
    builder = &mapNode.Attach<GenerateMapController>();
    builder->startPoint = {3, 0, 0};
    builder->startActiveMinerPosition = {0, 0, startZ};
    TargetManager::ResetTarget();
    for (int k = 0; k < TargetManager::COLUM_COUNT; ++k)
      TargetManager::targetFlowColum[k] = InfoMinerRegisterTarget{std::string(TargetManager::FREE_COLUM), builder->ColumPosition(k)};
    game->Frames(1);
  }
  // A grid target of the kind at the point, announced to the registry.
  TestTarget& AddTarget(const Engine::Vec3& at, TargetType type = TargetType::Attack) {
    auto& node = Rt().MakeNode("Target " + std::to_string(targetCount++));
    node.SetLocalPosition(at);
    auto& target = node.Attach<TestTarget>();
    target.SetTypeObject(type);
    TargetManager::Announce(target);
    return target;
  }
  // A miner from the fixture template at the point, with its identity, initiated.
  CharaterStateManager& MakeMiner(const std::string& id, int level = 1, const Engine::Vec3& at = {}) {
    Engine::SpawnOptions options;
    options.position = at;
    Engine::Node* node = Rt().Spawn(kMinerTemplate, options);
    EXPECT_NE(node, nullptr);
    node->Attach<CharacterInformation>().Initialize(id, level, {{"Pickaxe", 1}});
    auto* miner = node->Get<CharaterStateManager>();
    miner->Initiation();
    return *miner;
  }
  SwitchRecorder& MakeRecorder(const Engine::Vec3& at = {}) {
    auto& node = Rt().MakeNode("Walker " + std::to_string(targetCount++));
    node.SetPosition(at);
    return node.Attach<SwitchRecorder>();
  }
  int Lines(std::string_view part, Engine::LogLevel level = Engine::LogLevel::Info) {
    Rt().GetLog().Flush();
    int n = 0;
    for (const auto& line : game->Log().Expanded())
      if (line.level == level && line.text.find(part) != std::string::npos) ++n;
    return n;
  }

  GenerateMapController* builder = nullptr;
  int targetCount = 0;
};

}  // namespace MinerTesting

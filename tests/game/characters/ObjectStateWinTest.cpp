// The timed stances: win 5 s, end 3 s, appear 1.5 s and the upgrade display 1.5 s (for an
// active miner only) run their continuation when their wait ends, nothing without one, and a
// second entry's wait runs the continuation stored when it ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/ObjectStateEnd.h"
#include "game/characters/ObjectStateWin.h"
#include "game/save/MinerInformationLocalData.h"
#include "tests/game/characters/MinerWorld.h"

namespace {

class ObjectStateWinTest : public MinerTesting::MinerWorld {};

TEST_F(ObjectStateWinTest, EachTimedStanceWaitsItsTime) {
  DataLoader::Runtime::LocalData::MinerInformations crew;
  crew.minersActive.push_back({"m1", 1, std::nullopt});
  saves->MinerInformationLocalData()->Save(crew);
  auto& miner = MakeMiner("m1", 1, {3, 0, 2});
  struct Case {
    std::string name;
    std::function<void(std::function<void()>)> enter;
    double seconds;
  };
  ObjectStateWin win;
  ObjectStateEnd end;
  auto& recorder = MakeRecorder();
  const std::vector<Case> cases = {
      {"win", [&](std::function<void()> a) { recorder.Enter(win, std::move(a)); }, 5},
      {"end", [&](std::function<void()> a) { recorder.Enter(end, std::move(a)); }, 3},
      {"appear", [&](std::function<void()> a) { miner.objectAppear->OnEnter(miner, miner.CurrentData(), std::move(a)); },
       1.5},
      {"upgrade", [&](std::function<void()> a) {
         miner.SwitchState(miner.GetState(ObjectState::Upgrade), ObjectState::Upgrade, std::move(a));
       }, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int ran = 0;
    c.enter([&] { ++ran; });
    game->Seconds(c.seconds - 0.05);
    EXPECT_EQ(ran, 0);
    game->Seconds(0.1);
    EXPECT_EQ(ran, 1);
    game->Seconds(6);
    EXPECT_EQ(ran, 1);
  }
  // after the upgrade display the miner, with no target, went back to the line (where it
  // stood) and, finding no target in any column, took the win stance
  EXPECT_EQ(Lines("get state : MoveBack"), 1);
  EXPECT_EQ(miner.CurrentState(), miner.objectWin.get());
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Idle);
}

TEST_F(ObjectStateWinTest, AMinerWaitingIdleStaysInTheUpgradeDisplay) {
  DataLoader::Runtime::LocalData::MinerInformations crew;
  crew.minersIdle.push_back({"m2", 1, std::nullopt});
  saves->MinerInformationLocalData()->Save(crew);
  auto& miner = MakeMiner("m2", 1, {3, 0, 2});
  int ran = 0;
  miner.SwitchState(miner.GetState(ObjectState::Upgrade), ObjectState::Upgrade, [&] { ++ran; });
  game->Seconds(5);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Upgrade);
}

TEST_F(ObjectStateWinTest, WithoutAContinuationNothingHappensAndASecondEntryKeepsTheFirstWait) {
  auto& recorder = MakeRecorder();
  ObjectStateWin win;
  recorder.Enter(win);
  game->Seconds(6);
  EXPECT_TRUE(recorder.switches.empty());
  EXPECT_EQ(recorder.CurrentState(), &win);

  std::vector<std::string> ran;
  recorder.Enter(win, [&] { ran.push_back("first"); });
  game->Seconds(2);
  recorder.Enter(win, [&] { ran.push_back("second"); });
  game->Seconds(3.05);  // the first wait ends with the second entry's continuation stored
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
  game->Seconds(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}

}  // namespace

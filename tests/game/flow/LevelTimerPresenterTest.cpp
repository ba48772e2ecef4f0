// The level timer over whole levels at 1/60 s frames: the bar following the elapsed time, the
// last numbers shown once each with their tick, the time-out steps once and in order, levels
// started again and again, pause and resume, and the boss called early (no second time-out).
#include "game/flow/LevelTimerPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/audio/Audio.h"
#include "game/characters/LevelTimerAccess.h"
#include "game/core/CooldownSystem.h"
#include "game/core/ObserverKey.h"

namespace {

// The error lines of the parts the time-out reaches that are not in the game yet.
const std::vector<std::string> kAbsentAtTimeOut = {"GamePlayPresenter == null", "BossAppearController == null",
                                                   "HeroManager == null", "TutorialController == null"};

class LevelTimerPresenterTest : public Testing::FlowWorld {
 protected:
  // Runs frames until `seconds` of game time have passed, noting every new number shown.
  void RunNoting(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      game->Frames(1);
      if (NumberShown() && countText->Text() != lastNoted) {
        lastNoted = countText->Text();
        numbers.push_back(lastNoted);
      }
      if (!NumberShown()) lastNoted.clear();
    }
  }
  void ClaimAbsentParts(int timeOuts) {
    for (const auto& line : kAbsentAtTimeOut) ExpectError(line, timeOuts);
  }
  float Remaining() const {
    return Cooldown::CooldownSystem::Instance()->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId);
  }

  std::vector<std::string> numbers;
  std::string lastNoted;
};

// Runs `on` when its topic is heard.
class Watcher : public Engine::Trackable {
 public:
  std::function<void()> on;
  void Heard() { on(); }
};

const std::vector<std::string> kLastTen = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};

TEST_F(LevelTimerPresenterTest, SixtySecondLevel) {
  MakeWorld(true);
  StartLevel(60);
  EXPECT_FLOAT_EQ(barImage->Fill(), 1);
  EXPECT_FALSE(NumberShown());
  EXPECT_EQ(countText->Text(), "9");
  // the bar follows the elapsed time (its fill half a second behind at most)
  for (double at : {10.0, 30.0, 49.5}) {
    RunNoting(at - (60 - Remaining()));
    EXPECT_NEAR(timer->CurrentValue(), at, 0.02);
    EXPECT_NEAR(barImage->Fill(), at / 60, 0.5 / 60 + 0.002);
    EXPECT_TRUE(numbers.empty());
    EXPECT_FALSE(timer->IsTimeOut());
  }
  const size_t beforeEnd = story->Mark();
  RunNoting(10.6);
  EXPECT_EQ(numbers, kLastTen);
  EXPECT_FALSE(NumberShown());
  EXPECT_TRUE(timer->IsTimeOut());
  std::vector<std::string> expected(10, std::string("sound ") + kCountdown);
  for (const std::string step :
       {"topic LevelTimeout", "topic StartFightBoss", "error GamePlayPresenter == null",
        "error BossAppearController == null", "sound UI Interface/Phat hien Boss-battle_viking_horn_call_far_03",
        "error HeroManager == null", "error TutorialController == null"})
    expected.push_back(step);
  EXPECT_EQ(story->Since(beforeEnd), expected);
  RunNoting(5);
  EXPECT_EQ(story->Count("topic LevelTimeout"), 1);
  EXPECT_EQ(story->Count("topic StartFightBoss"), 1);
  EXPECT_NEAR(barImage->Fill(), 1, 0.001);
  ClaimAbsentParts(1);
}

TEST_F(LevelTimerPresenterTest, TheTimeOutStepsInOrder) {
  // What each step has done when the time-out's notice and the fly-out's end are heard.
  MakeWorld(true);
  struct Seen {
    bool timedOut = false, numberShown = false;
  };
  std::vector<Seen> seen;
  Watcher atTimeOut, atFightBoss;
  auto look = [&] { seen.push_back({LevelTimerAccess::IsTimeOut(), NumberShown()}); };
  atTimeOut.on = look;
  atFightBoss.on = look;
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  bus.AddObserver(Const::ObserverKey::LEVEL_TIME_OUT, {&atTimeOut, &Watcher::Heard});
  bus.AddObserver(Const::ObserverKey::START_FIGHT_BOSS, {&atFightBoss, &Watcher::Heard});
  StartLevel(2);
  game->Seconds(2.1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].timedOut);      // set before the notice
  EXPECT_TRUE(seen[0].numberShown);   // hidden after it
  EXPECT_FALSE(seen[1].numberShown);  // the fly-out comes after the hide
  bus.RemoveObserver(Const::ObserverKey::LEVEL_TIME_OUT, {&atTimeOut, &Watcher::Heard});
  bus.RemoveObserver(Const::ObserverKey::START_FIGHT_BOSS, {&atFightBoss, &Watcher::Heard});
  ClaimAbsentParts(1);
}

TEST_F(LevelTimerPresenterTest, ShortLevelsShowTheirNumbersAtOnce) {
  struct Case {
    float seconds;
    std::vector<std::string> numbers;
  };
  for (const Case& c : {Case{5, {"4", "3", "2", "1", "0"}}, Case{9.5f, kLastTen}, Case{0, {}}}) {
    SCOPED_TRACE(c.seconds);
    numbers.clear();
    MakeWorld(false);
    StartLevel(c.seconds);
    RunNoting(c.seconds + 0.5);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(story->Count(std::string("sound ") + kCountdown), static_cast<int>(c.numbers.size()));
    EXPECT_EQ(story->Count("topic LevelTimeout"), 1);
    EXPECT_TRUE(timer->IsTimeOut());
    ExpectError("GenerateMapController == null");
    ClaimAbsentParts(1);
  }
}

TEST_F(LevelTimerPresenterTest, EveryLevelStartRunsOneCountdown) {
  MakeWorld(true);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    numbers.clear();
    StartLevel(12);
    EXPECT_FALSE(timer->IsTimeOut());
    EXPECT_FLOAT_EQ(barImage->Fill(), 1);
    RunNoting(13);
    EXPECT_EQ(numbers, kLastTen);
    EXPECT_EQ(story->Count("topic LevelTimeout"), level);
    EXPECT_EQ(story->Count("topic StartFightBoss"), level);
  }
  EXPECT_EQ(story->Count(std::string("sound ") + kHorn), 3);
  ClaimAbsentParts(3);
}

TEST_F(LevelTimerPresenterTest, ANewCountdownShowsItsFirstNumberAgain) {
  // The boss called at 9 s left, the fight lost, the level goes on: "9" comes again.
  MakeWorld(true);
  StartLevel(12);
  RunNoting(2.5);
  EXPECT_EQ(numbers, std::vector<std::string>{"9"});
  timer->EndMiningPhaseEarly();
  numbers.clear();
  StartLevel(12);
  RunNoting(13);
  EXPECT_EQ(numbers, kLastTen);
  ClaimAbsentParts(1);
}

TEST_F(LevelTimerPresenterTest, PauseFreezesTheBarAndTheTime) {
  MakeWorld(true);
  StartLevel(60);
  game->Seconds(20);
  timer->OnPauseTime();
  const float remaining = Remaining();
  const float value = timer->CurrentValue();
  game->Seconds(10);
  EXPECT_FLOAT_EQ(Remaining(), remaining);
  EXPECT_FLOAT_EQ(timer->CurrentValue(), value);
  EXPECT_TRUE(timer->isStop);
  timer->OnContinueTime();
  game->Seconds(20);
  EXPECT_NEAR(timer->CurrentValue(), 40, 0.02);
  game->Seconds(19.9);
  EXPECT_EQ(story->Count("topic LevelTimeout"), 0);
  game->Seconds(0.2);
  EXPECT_EQ(story->Count("topic LevelTimeout"), 1);
  ClaimAbsentParts(1);
}

TEST_F(LevelTimerPresenterTest, TheBossCalledEarlyEndsThePhaseOnce) {
  MakeWorld(true);
  StartLevel(60);
  RunNoting(30);
  timer->EndMiningPhaseEarly();
  EXPECT_TRUE(timer->IsTimeOut());
  EXPECT_TRUE(LevelTimerAccess::IsTimeOut());
  EXPECT_FALSE(NumberShown());
  RunNoting(40);  // the fight
  EXPECT_TRUE(numbers.empty());
  EXPECT_EQ(story->Count("topic LevelTimeout"), 0);
  EXPECT_EQ(story->Count("topic StartFightBoss"), 0);
  EXPECT_EQ(story->Count(std::string("sound ") + kHorn), 0);
}

TEST_F(LevelTimerPresenterTest, ATimeOutAfterTheEarlyCallDoesNothing) {
  // Two countdowns running (a start without its stop): the early call stops one, the other's
  // end finds the phase over.
  MakeWorld(true);
  timer->Initialize(5, 0, 0);
  timer->StartLevelTimer();
  timer->StartLevelTimer();
  game->Seconds(1);
  timer->EndMiningPhaseEarly();
  game->Seconds(5);
  EXPECT_EQ(story->Count("topic LevelTimeout"), 0);
  EXPECT_EQ(story->Count("topic StartFightBoss"), 0);
  EXPECT_FALSE(NumberShown());
}

TEST_F(LevelTimerPresenterTest, TheCrewAsksTheTimer) {
  MakeWorld(false);
  EXPECT_FALSE(LevelTimerAccess::IsTimeOut());
  timer->EndMiningPhaseEarly();
  EXPECT_TRUE(LevelTimerAccess::IsTimeOut());
  timer->GetNode().Discard();
  game->Frames(1);
  EXPECT_FALSE(LevelTimerAccess::IsTimeOut());
  ExpectError("LevelTimerPresenter == null");
}

}  // namespace

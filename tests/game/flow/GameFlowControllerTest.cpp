// The game flow: one outcome at a time (a late win after a loss handled once the lose popup is
// gone), the win, lose, next-level and reset steps with their lines, sounds, popups and
// timings, pause and resume, and the waits ending with the controller.
#include "game/flow/GameFlowController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "game/config/GlobalData.h"
#include "game/core/CooldownSystem.h"
#include "game/core/GameFlowKey.h"
#include "game/flow/Loading.h"
#include "game/map/TargetManager.h"
#include "game/save/AttemptLocalData.h"
#include "game/ui/MinePopup.h"

namespace {

using Quillfen::GameFlow::BaseGameFlow;
using Quillfen::GameFlow::GameFlowKey;

// Story entries are compared whole, so this is the trace's form: "sound ", then the clip key, with
// the " @" frame part already cut off by Story::Sync.
constexpr const char* kMusic = "sound UI Interface/Bg2-music_happy_bounce";
// Holds the bare log text: ExpectError takes it as it is, while comparisons with the story put
// "error " in front.
constexpr const char* kRewardMissing = "PopupUI: cannot show BasePopup: there is no popup template 'Popup/RewardPopup'";

class GameFlowControllerTest : public Testing::FlowWorld {
 protected:
  // Builds the world without a map builder, so each attempt to build or use the map shows up as
  // the error "GenerateMapController == null". Tests rely on that line to see when the map is
  // asked for.
  void Start(int attempts = 2) {
    Options options;
    options.popups = true;
    // The default level is Error; without Info the story would lack lines such as "info Win game "
    // and "info  next level" that the tests count.
    options.story = Engine::LogLevel::Info;
    options.prefs = {{"AttemptCount", std::to_string(attempts)}};
    MakeWorld(std::move(options));
    Engine::Node& loadingNode = Rt().MakeNode("LoadingCanvas");
    Engine::Node& transition = Rt().MakeNode("Transition", &loadingNode);
    transition.Attach<Engine::UiImage>();
    // The next-level test reads this scale on its way from 150 to 0, so it has to start well above
    // the 10 that test compares with.
    transition.SetLocalScale({150, 150, 150});
    transition.SetOn(false);
    loading = &loadingNode.Attach<Loading>();
    flow = &Rt().MakeNode("GameFlow").Attach<GameFlowController>();
    game->Frames(1);
  }
  void Publish(std::string_view topic) {
    Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(topic);
  }
  int Attempts() { return saves->AttemptLocalData()->GetAttemptCount(); }
  // Looks only at direct children of the popup manager and matches the start of the name, so a
  // suffix on the node's name does no harm. Popups that are switched off are passed over, and null
  // means that none is showing.
  UI::Popup::MinePopup* ShownMinePopup(const std::string& name) {
    for (Engine::Node* child : Rt().FindFirst<PopupManager>()->GetNode().Children())
      if (child->Name().rfind(name, 0) == 0 && child->OnSelf()) return child->Get<UI::Popup::MinePopup>();
    return nullptr;
  }
  // Story::Count compares entire entries, so the trailing space is part of the match.
  int WinLines() { return story->Count("info Win game "); }

  // Neither pointer owns its component; once the node is discarded and a frame has run, the
  // pointer must not be used.
  Loading* loading = nullptr;
  GameFlowController* flow = nullptr;
};

TEST_F(GameFlowControllerTest, AWinInOrderWithItsPopups) {
  Start();
  // Gives the win a column to remove; with an empty map the later check would prove nothing.
  TargetManager::targetFlowColum[0].id = "miner-1";
  const size_t mark = story->Mark();
  Publish(GameFlowKey::Win);
  Publish(GameFlowKey::Win);  // the second is ignored
  EXPECT_TRUE(BaseGameFlow::IsWin());
  // Start saved 2 attempts. A win sets the count back to 0, whereas a loss adds one.
  EXPECT_EQ(Attempts(), 0);
  EXPECT_TRUE(TargetManager::targetFlowColum.empty());
  // All of this happens inside the two Publish calls, before any frame runs. The last "topic Win"
  // is the second publish: the trace still records it, but no step follows it.
  EXPECT_EQ(story->Since(mark),
            (std::vector<std::string>{"topic Win", "info Win game ", "topic EndFightBoss",
                                      "error TutorialController == null", "error WeaponItemManager == null",
                                      "sound UI Interface/Win Boss", "error GamePlayPresenter == null",
                                      "topic Win"}));
  // Together with the next wait this places the popup between 0.05 and 0.15 s after the win.
  game->Seconds(0.05);
  EXPECT_EQ(ShownMinePopup("MinePopup"), nullptr);
  game->Seconds(0.1);
  EXPECT_NE(ShownMinePopup("MinePopup"), nullptr);
  const size_t beforeReward = story->Mark();
  // 0.05 + 0.1 + 2.8 = 2.95 s since the win, and nothing may have been logged or played since the
  // popup came up. The next 0.1 s passes the 3 s mark, where the reward popup is requested.
  game->Seconds(2.8);
  EXPECT_EQ(story->Since(beforeReward), std::vector<std::string>{});
  game->Seconds(0.1);
  EXPECT_EQ(story->Since(beforeReward),
            (std::vector<std::string>{"info Popup name: BasePopup", std::string("error ") + kRewardMissing}));
  auto* mine = Rt().FindFirst<UI::Popup::MinePopup>();
  ASSERT_NE(mine, nullptr);
  // The mine popup closes even though the reward popup could not be shown.
  EXPECT_TRUE(mine->IsHiding());  // its closing animation runs
  game->Seconds(3);
  EXPECT_EQ(ShownMinePopup("MinePopup"), nullptr);
  EXPECT_EQ(WinLines(), 1);
  ExpectError("TutorialController == null");
  ExpectError("WeaponItemManager == null");
  ExpectError("GamePlayPresenter == null");
  ExpectError(kRewardMissing);
}

TEST_F(GameFlowControllerTest, TheRewardIsTheLevelsMoney) {
  Start();
  const std::vector<RewardData> rewards = flow->GetLevelReward();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].amount, 500);  // level 1 of the fixture table
}

TEST_F(GameFlowControllerTest, ALossInOrderWithItsPopup) {
  Start(2);
  const size_t mark = story->Mark();
  Publish(GameFlowKey::Lose);
  EXPECT_EQ(Attempts(), 3);
  EXPECT_TRUE(BaseGameFlow::IsLose());
  // The popup line says MinePopup although the node looked up below is named LosePopup: both
  // popups carry a MinePopup component.
  EXPECT_EQ(story->Since(mark),
            (std::vector<std::string>{"topic Lose", "error GenerateMapController == null",
                                      "error TutorialController == null", "topic EndFightBoss", "info Lose game",
                                      "error WeaponItemManager == null", "info Popup name: MinePopup",
                                      "sound UI Interface/Lose Boss"}));
  game->Frames(1);
  EXPECT_NE(ShownMinePopup("LosePopup"), nullptr);
  // The lose flag is held for about 2 s: still set after 1.9 s, gone after 2.1 s. The popup itself
  // is checked later, because its closing may take longer than the flag.
  game->Seconds(1.9);
  EXPECT_TRUE(BaseGameFlow::IsLose());
  game->Seconds(0.2);
  EXPECT_FALSE(BaseGameFlow::IsLose());
  game->Seconds(1);
  EXPECT_EQ(ShownMinePopup("LosePopup"), nullptr);
  ExpectError("GenerateMapController == null");
  ExpectError("TutorialController == null");
  ExpectError("WeaponItemManager == null");
}

TEST_F(GameFlowControllerTest, ALateWinAfterALoss) {
  struct Case {
    double after;
    bool handled;
  };
  // The two delays lie on either side of the 2 s the lose flag lasts: at 1 s the win is dropped,
  // at 2.1 s it runs in full.
  for (const Case& c : {Case{1, false}, Case{2.1, true}}) {
    SCOPED_TRACE(c.after);
    Start();
    Publish(GameFlowKey::Lose);
    game->Seconds(c.after);
    Publish(GameFlowKey::Win);
    EXPECT_EQ(WinLines(), c.handled ? 1 : 0);
    EXPECT_EQ(BaseGameFlow::IsWin(), c.handled);
    // Long enough for a handled win to reach its reward request at about 3 s, so that error is
    // logged before it is expected below.
    game->Seconds(3.5);
    ExpectError("GenerateMapController == null");
    // The loss logs this error once and a handled win logs it once more, hence 2 or 1.
    ExpectError("TutorialController == null", c.handled ? 2 : 1);
    ExpectError("WeaponItemManager == null", c.handled ? 2 : 1);
    if (c.handled) {
      ExpectError("GamePlayPresenter == null");
      ExpectError(kRewardMissing);
    }
  }
}

TEST_F(GameFlowControllerTest, TheNextLevelOnceBehindTheLoadingTransition) {
  Start();
  DataLoader::Runtime::GlobalData::totalTapCubeInLevel = 12;
  const size_t mark = story->Mark();
  for (int i = 0; i < 3; ++i) Publish(GameFlowKey::NextLevel);
  EXPECT_TRUE(flow->isNextLevel);
  EXPECT_EQ(DataLoader::Runtime::GlobalData::totalTapCubeInLevel, 0);
  // Three publishes leave three topic entries but only one "info  next level": isNextLevel blocks
  // the repeats.
  EXPECT_EQ(story->Since(mark), (std::vector<std::string>{"topic NextLevel", kMusic, "info  next level",
                                                          "topic NextLevel", "topic NextLevel"}));
  Engine::Node& transition = *loading->LoadingImage()->GetNode().Parent()->FindChild("Transition");
  EXPECT_TRUE(transition.OnSelf());
  game->Seconds(1);
  EXPECT_GT(transition.LocalScale().x, 0);
  // The shrink is far from even: a steady one from 150 to 0 over two seconds would still be at 75
  // here.
  EXPECT_LT(transition.LocalScale().x, 10);
  // This error marks the moment the level is built. It must not appear while the transition is
  // still shrinking, only once it has closed.
  EXPECT_EQ(story->Count("error GenerateMapController == null"), 0);
  game->Seconds(1.1);
  EXPECT_FLOAT_EQ(transition.LocalScale().x, 0);
  EXPECT_EQ(story->Count("error GenerateMapController == null"), 1);  // the next level is built now
  // handled again once the level has started
  Publish(GameFlowKey::ResetGame);
  EXPECT_FALSE(flow->isNextLevel);
  Publish(GameFlowKey::NextLevel);
  EXPECT_EQ(story->Count("info  next level"), 2);
  game->Seconds(2.1);
  ExpectError("GenerateMapController == null", 2);
}

TEST_F(GameFlowControllerTest, WithoutTheTransitionTheNextLevelIsStillBuilt) {
  Start();
  loading->GetNode().Discard();
  // The discarded node needs a frame to go away before the topic is published.
  game->Frames(1);
  Publish(GameFlowKey::NextLevel);
  // No time passes after the publish, so without a transition the build is attempted at once
  // instead of after a wait.
  ExpectError("LoadingPresenter == null");
  ExpectError("GenerateMapController == null");
}

TEST_F(GameFlowControllerTest, TheResetStartsTheLevelTimerAndFreesTheColumns) {
  Start();
  Publish(GameFlowKey::Win);
  timer->EndMiningPhaseEarly();
  // Filled after the win, because a win empties this map. Both kinds of id, a miner's and
  // "#Completed", have to come back as "#".
  TargetManager::targetFlowColum[0].id = "miner-1";
  TargetManager::targetFlowColum[1].id = "#Completed";
  const size_t mark = story->Mark();
  Publish(GameFlowKey::ResetGame);
  EXPECT_FALSE(BaseGameFlow::IsWin());
  EXPECT_FALSE(timer->IsTimeOut());
  EXPECT_FLOAT_EQ(timer->MaxValue(), 150);  // level 1's time
  EXPECT_FLOAT_EQ(timer->MinValue(), 0);
  EXPECT_FLOAT_EQ(timer->CurrentValue(), 0);
  for (const auto& [column, info] : TargetManager::targetFlowColum) EXPECT_EQ(info.id, "#") << column;
  EXPECT_EQ(story->Since(mark), (std::vector<std::string>{"topic ResetGame", kMusic}));
  game->Seconds(1);
  auto* cooldowns = Cooldown::CooldownSystem::Instance();
  // 150 s less the 1 s just played. The single entry below shows that the restart did not leave a
  // second cooldown running.
  EXPECT_NEAR(cooldowns->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId), 149, 0.02);
  EXPECT_EQ(cooldowns->cooldownList.size(), 1u);
  // a win is handled again
  Publish(GameFlowKey::Win);
  EXPECT_EQ(WinLines(), 2);
  // 4.1 s have now passed since the first win and 3.1 s since the second. Both reward requests
  // have run by then, as the reset does not cancel the first win's wait, which is why the reward
  // error is expected twice.
  game->Seconds(3.1);
  ExpectError("TutorialController == null", 2);
  ExpectError("WeaponItemManager == null", 2);
  ExpectError("GamePlayPresenter == null", 2);
  ExpectError(kRewardMissing, 2);
}

TEST_F(GameFlowControllerTest, PauseStopsGameTimeAndResumingAlwaysRestoresIt) {
  Start();
  StartLevel(60);
  game->Seconds(1);
  auto* cooldowns = Cooldown::CooldownSystem::Instance();
  Publish(GameFlowKey::OnPause);
  EXPECT_TRUE(BaseGameFlow::IsPause());
  EXPECT_EQ(Rt().GetClock().TimeScale(), 0);
  EXPECT_EQ(Rt().GetClock().PhysicsStep(), 0);
  // Read after the pause, so the two seconds of frames that follow must leave it exactly as it is,
  // at about 59.
  const float remaining = cooldowns->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId);
  game->Seconds(2);
  EXPECT_FLOAT_EQ(cooldowns->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId), remaining);
  Publish(GameFlowKey::OnContinue);
  EXPECT_FALSE(BaseGameFlow::IsPause());
  EXPECT_EQ(Rt().GetClock().TimeScale(), 1);
  EXPECT_DOUBLE_EQ(Rt().GetClock().PhysicsStep(), 0.02);
  EXPECT_EQ(story->Count("warning GameFlowController: resuming has nothing of its own"), 1);
  game->Seconds(1);
  EXPECT_NEAR(cooldowns->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId), remaining - 1, 0.02);
  // a draw and a quit are only noted
  Publish(GameFlowKey::Draw);
  Publish(GameFlowKey::QuitGame);
  EXPECT_TRUE(BaseGameFlow::IsDraw());
  EXPECT_EQ(story->Count("warning GameFlowController: a draw is not handled"), 1);
  EXPECT_EQ(story->Count("warning GameFlowController: quitting is not handled"), 1);
}

TEST_F(GameFlowControllerTest, TheWaitsEndWithTheController) {
  Start();
  Publish(GameFlowKey::OnPause);
  Publish(GameFlowKey::OnContinue);
  Publish(GameFlowKey::OnPause);
  Publish(GameFlowKey::Win);  // a win also ends the pause flag
  EXPECT_FALSE(BaseGameFlow::IsPause());
  // The win cleared the pause flag, but the clock was stopped by the pause, so the test restarts
  // it by hand to let the waits advance.
  Rt().GetClock().SetTimeScale(1);
  game->Seconds(1);
  // One second after the win, well before the reward request at about 3 s. The three seconds run
  // below would reach it if the wait outlived the controller.
  flow->GetNode().Discard();
  game->Frames(1);
  EXPECT_FALSE(BaseGameFlow::IsWin());
  game->Seconds(3);
  EXPECT_EQ(story->Count(std::string("error ") + kRewardMissing), 0);
  // nothing is subscribed any more
  Publish(GameFlowKey::Lose);
  // The loss topic has no effect now, so the errors expected below are those of the win alone,
  // once each.
  EXPECT_FALSE(BaseGameFlow::IsLose());
  ExpectError("TutorialController == null");
  ExpectError("WeaponItemManager == null");
  ExpectError("GamePlayPresenter == null");
}

TEST_F(GameFlowControllerTest, TheFlagsAreClearedByTheProcessReset) {
  Start();
  Publish(GameFlowKey::OnPause);
  Publish(GameFlowKey::Lose);
  EXPECT_TRUE(BaseGameFlow::IsLose());
  ExpectError("GenerateMapController == null");
  ExpectError("TutorialController == null");
  ExpectError("WeaponItemManager == null");
  // The flags are read through BaseGameFlow and not through a controller object, so without this
  // reset a new game would begin with the last one's outcome.
  Restart({});  // a new game
  EXPECT_FALSE(BaseGameFlow::IsLose());
  EXPECT_FALSE(BaseGameFlow::IsPause());
}

}  // namespace

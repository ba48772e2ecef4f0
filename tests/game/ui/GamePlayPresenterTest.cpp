// The gameplay display: the miner panel sent away and brought back by its animations (with
// the end action of the return), also with the shipped nodes, the boss panels' flag and rewind
// action, the attempt text.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "game/ui/GamePlayPresenter.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;

// Moves game time forward and checks where the display's animations leave the panel. Start makes
// the saves, a panel and the display, and links them by a track from Slide that takes the panel
// from 0 to kSlide. The tests then call the show and hide methods and step the time, looking once
// during the movement and once after its end. One test uses nodes from the shipped scene in place
// of these, and a table drives the check of the attempt label.
constexpr float kSlide = -700;

class GamePlayPresenterTest : public Testing::HubTest {
 protected:
  // A panel at the bottom of its own surface, slid down by one 0.5 s animation; the display
  // with an attempt label, over saves holding `attempts` and `level`.
  void Start(int attempts = 0, int level = 1) {
    // The records are given as raw stored text. Doubled braces are fmt's way to write one brace,
    // so level 1 becomes {"level":1,"subLevel":1}.
    MakeHubs({}, {{"AttemptCount", std::to_string(attempts)},
                  {"LevelKey", fmt::format(R"({{"level":{},"subLevel":1}})", level)}});
    Node& surface = Rt().MakeNode("MinerPanel");
    surface.Attach<Engine::UiSurface>();
    panel = &Rt().MakeNode("Panel", &surface);
    panel->Attach<Engine::UiBox>();
    Node& display = Rt().MakeNode("GamePlay");
    presenter = &display.Attach<GamePlayPresenter>();
    // The track's node lies under the display, but what it moves is the panel on another surface;
    // only the step's target links the two.
    presenter->minerUIAnimations.push_back(&Slide(display, "MinerUI", *panel));
    attempt = &Rt().MakeNode("Attempt").Attach<Engine::UiText>();
    // A known text lets a test see that the label was left alone when there are no attempts to
    // show.
    attempt->SetText("scene text");
    presenter->attemptText = attempt;
    // One frame gives the newly attached parts their first run before a test calls the presenter.
    game->Frames(1);
  }
  Engine::TweenTrack& Slide(Node& parent, const char* name, Node& target) {
    auto& track = Rt().MakeNode(name, &parent).Attach<Engine::TweenTrack>();
    Engine::TweenStep step;
    step.target = &target;
    // Only the way out is described, from y 0 down to -700. The tests expect the way back to end
    // at the same start value, 0.
    step.from = Engine::Vec3{0, 0, 0};
    step.to = Engine::Vec3{0, kSlide, 0};
    step.duration = 0.5f;
    track.steps.push_back(step);
    return track;
  }
  float PanelY() const { return panel->LocalPosition().y; }

  Node* panel = nullptr;
  GamePlayPresenter* presenter = nullptr;
  Engine::UiText* attempt = nullptr;
};

TEST_F(GamePlayPresenterTest, HideSlidesThePanelAwayAndShowBringsItBackThenRunsItsAction) {
  Start();
  presenter->HideMinerUI();
  // Half of the 0.5 s has passed, so the panel must be strictly between 0 and -700. No exact
  // height is asked for, which keeps the check independent of the easing. The next 0.3 s lead to
  // 0.55 s, past the end.
  game->Seconds(0.25);
  EXPECT_LT(PanelY(), 0);
  EXPECT_GT(PanelY(), kSlide);
  game->Seconds(0.3);
  EXPECT_FLOAT_EQ(PanelY(), kSlide);

  int ended = 0;
  presenter->ShowMinerUI([&] { ++ended; });
  game->Seconds(0.25);
  EXPECT_GT(PanelY(), kSlide);
  // The action belongs to the end of the return, so halfway through it must not have run yet.
  EXPECT_EQ(ended, 0);
  game->Seconds(0.3);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(ended, 1);
  presenter->HideMinerUI();
  game->Seconds(1);
  EXPECT_EQ(ended, 1);  // the action runs once
}

TEST_F(GamePlayPresenterTest, APanelSentAwayBeforeItCameInDropsTheAction) {
  Start();
  presenter->HideMinerUI();
  game->Seconds(1);
  int ended = 0;
  presenter->ShowMinerUI([&] { ++ended; });
  // After 0.2 of 0.5 s the panel is still on its way in and the action is waiting. Hiding it now
  // has to discard the action: the later show passes none and does reach 0, yet the count must
  // stay 0.
  game->Seconds(0.2);
  presenter->HideMinerUI();
  game->Seconds(1);
  EXPECT_FLOAT_EQ(PanelY(), kSlide);
  presenter->ShowMinerUI();
  game->Seconds(1);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(ended, 0);
}

TEST_F(GamePlayPresenterTest, WithoutAnimationsTheShowActionRunsAtOnce) {
  Start();
  // Without a track there is no end to wait for. No time passes before the check, so the action
  // has to run inside the call itself.
  presenter->minerUIAnimations.clear();
  int ended = 0;
  presenter->ShowMinerUI([&] { ++ended; });
  EXPECT_EQ(ended, 1);
}

TEST_F(GamePlayPresenterTest, BossPanelsSetTheFlagAndTheIntroHideRunsItsActionWhenRewound) {
  Start();
  Node& intro = Rt().MakeNode("Intro");
  // The introduction uses the same kind of track on a bare node, since only its local position is
  // looked at.
  presenter->bossIntroduction.push_back(&Slide(presenter->GetNode(), "BossIntro", intro));
  presenter->ShowBossFighterUI();
  EXPECT_TRUE(presenter->IsShowBossUI());
  presenter->ShowBossIntro();
  game->Seconds(0.6);
  EXPECT_FLOAT_EQ(intro.LocalPosition().y, kSlide);
  int hidden = 0;
  // Hiding takes the same 0.5 s as showing: after 0.3 s the action is still due, after 0.6 s it
  // has run once.
  presenter->HideBossIntro([&] { ++hidden; });
  game->Seconds(0.3);
  EXPECT_EQ(hidden, 0);
  game->Seconds(0.3);
  EXPECT_EQ(hidden, 1);
  presenter->HideBossFighterUI();
  EXPECT_FALSE(presenter->IsShowBossUI());
}

// The shipped display and level labels with the shipped miner panel's box (its buttons left out).
std::string ShippedDisplayScene() {
  std::ifstream in(std::filesystem::path(ORECREW_SOURCE_ASSETS) / "Scenes" / "Prototype.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto scene = nlohmann::json::parse(text.str());
  nlohmann::json nodes = nlohmann::json::array();
  for (const auto& node : scene["nodes"]) {
    const std::string name = node["name"];
    if (name == "GamePlay" || name == "LevelCanvas") nodes.push_back(node);
    if (name != "MinerPanel") continue;
    nlohmann::json panel = node;
    // The panel is trimmed in two passes. Its children first lose their own children, then every
    // attachment except the UiBox, which must stay because the test measures its place on the
    // screen.
    for (auto& child : panel["children"]) child.erase("children");
    for (auto& child : panel["children"])
      if (child.contains("attachments")) {
        // The boxes are gathered in a new array, as removing entries while looping over the same
        // array would upset the loop.
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& a : child["attachments"])
          if (a["type"] == "UiBox") kept.push_back(a);
        child["attachments"] = kept;
      }
    nodes.push_back(panel);
  }
  return nlohmann::json{{"nodes", nodes}}.dump();
}

TEST_F(GamePlayPresenterTest, TheShippedDisplaySlidesTheShippedPanelOffTheScreenAndBack) {
  // The file name has to match the scene name given to LoadSceneNow below: Scenes/Display.json is
  // loaded as "Display".
  const std::filesystem::path root = FixtureCopy({{"Scenes/Display.json", ShippedDisplayScene()}});
  for (const char* folder : {"Sprites", "Materials/UI"}) {
    std::filesystem::create_directories(root / folder);
    // The fixture copy may already hold files of the same name; without overwrite_existing the
    // copy would throw at the first of them.
    std::filesystem::copy(std::filesystem::path(ORECREW_SOURCE_ASSETS) / folder, root / folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // The runtime is restarted on the new folder before anything else, so the scene and both hubs
  // are made afterwards, in the new runtime.
  Restart(root, {{"AttemptCount", "2"}});
  ASSERT_TRUE(Rt().LoadSceneNow("Display"));
  config = &MakeConfig();
  saves = &MakeSaves();
  game->Frames(1);
  auto* display = GamePlayPresenter::Instance();
  ASSERT_TRUE(display);
  ASSERT_EQ(display->minerUIAnimations.size(), 1u);
  Node* shipped = nullptr;
  for (Node* top : Rt().Roots())
    if (top->Name() == "MinerPanel") shipped = top->FindChild("Panel");
  ASSERT_TRUE(shipped);
  auto* box = shipped->Get<Engine::UiBox>();
  ASSERT_TRUE(box);
  // The top edge has to be above the screen's lower edge at first; otherwise the check after
  // hiding would pass without any movement.
  EXPECT_GT(box->ScreenRect().max.y, 0);
  display->HideMinerUI();
  game->Seconds(1);
  EXPECT_LT(box->ScreenRect().max.y, 0);  // wholly below the screen
  int ended = 0;
  display->ShowMinerUI([&] { ++ended; });
  game->Seconds(1);
  EXPECT_FLOAT_EQ(shipped->LocalPosition().y, 0);
  EXPECT_EQ(ended, 1);
  ASSERT_TRUE(display->attemptText);
  EXPECT_TRUE(display->attemptText->GetNode().OnSelf());
  EXPECT_EQ(display->attemptText->Text(), "Attempt: 2");
}

struct AttemptCase {
  int attempts;
  bool shown;
  const char* text;
};
// GoogleTest finds this function by the argument's type and prints a failing case with it; without
// it the struct would appear as raw bytes.
void PrintTo(const AttemptCase& c, std::ostream* os) { *os << c.attempts << " attempts"; }

class AttemptTextTest : public GamePlayPresenterTest, public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(AttemptTextTest, ShowsTheSavedAttemptsFromOne) {
  const AttemptCase& c = GetParam();
  Start(c.attempts);
  // The label is brought up to date by this call, so it is checked at once, without waiting for
  // the animation.
  presenter->ShowMinerUI();
  EXPECT_EQ(attempt->GetNode().OnSelf(), c.shown);
  EXPECT_EQ(attempt->Text(), c.text);
}

// The counts 0 and 1 lie on both sides of the limit. A negative count is treated like 0: the label
// is off and keeps the text it had.
INSTANTIATE_TEST_SUITE_P(Table, AttemptTextTest,
                         ::testing::Values(AttemptCase{0, false, "scene text"}, AttemptCase{-2, false, "scene text"},
                                           AttemptCase{1, true, "Attempt: 1"}, AttemptCase{3, true, "Attempt: 3"}));

}  // namespace

// The money counter: changes saved at once and counted on the label, changes made to the saved
// balance elsewhere caught up without losing any, 32-bit saturation, the highlight's timing and
// the transfer gift.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/UiText.h"
#include "game/economy/MoneyPresenter.h"
#include "game/economy/TransferMoneyController.h"
#include "game/map/PickupTypes.h"
#include "game/save/MoneyLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;

constexpr int kFps = 60;
// Half a second is 30 frames, and two more leave room for the frame on which the count starts.
constexpr int kCountFrames = kFps / 2 + 2;  // a count of 0.5 s has ended
constexpr int kMax = std::numeric_limits<int32_t>::max();
constexpr int kMin = std::numeric_limits<int32_t>::min();

class MoneyPresenterTest : public Testing::HubTest {
 protected:
  // The saves start with `balance`; the counter's label shows scene text until its first run.
  void Start(int balance, const std::string& sceneText = "0") {
    RegisterPickupTypes(Engine::TypeRegistry::Global());
    MakeHubs({}, {{"money", fmt::format(R"({{"money":{}}})", balance)}});
    Node& node = Rt().MakeNode("MoneyCounter");
    label = &node.Attach<Engine::UiText>();
    label->SetText(sceneText);
    counter = &node.Attach<MoneyPresenter>();
    counter->txtMoney = label;
    // The fixture never hands this track to the counter. The highlight test expects exactly one
    // entry in animations, so the counter has to find it below its own node.
    Node& glow = Rt().MakeNode("Glow", &node);
    highlight = &glow.Attach<Engine::TweenTrack>();
    Engine::TweenStep step;
    step.property = "scale";
    step.to = Engine::Vec3{1.2f, 1.2f, 1.2f};
    step.duration = 0.2f;
    highlight->steps.push_back(step);
    game->Frames(1);
  }
  int Saved() { return saves->MoneyLocalData()->GetData().money; }
  // Text that is no whole number reads as -1, so a label still showing other text fails the
  // comparison instead of throwing.
  int Shown() const { return Engine::ParseInt32(label->Text()).value_or(-1); }

  Engine::UiText* label = nullptr;
  MoneyPresenter* counter = nullptr;
  Engine::TweenTrack* highlight = nullptr;
};

enum class Op {
  Set,             // SetMoney(value)
  SaveElsewhere,   // another part saves the balance value directly
  AddElsewhere,    // another part adds value to the saved balance (a reward arrival)
  Update,          // UpdateMoneyUI()
  UpdateKeepsLabel,  // UpdateMoneyUI() leaves the label as it is
  ExpectLabel,     // the label shows value now
  Frames,          // value frames pass
};
// The value is unused by Update and UpdateKeepsLabel, which is why those steps leave it at 0.
struct Step {
  Op op;
  int value = 0;
};
struct MoneyCase {
  std::string name;
  int start;
  std::vector<Step> steps;
  int saved;  // at the end, after every count has ended
};
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class MoneyCaseTest : public MoneyPresenterTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyCaseTest, SavesAtOnceAndTheLabelEndsOnTheBalance) {
  const MoneyCase& c = GetParam();
  Start(c.start);
  EXPECT_EQ(Shown(), c.start) << "the first run shows the saved balance";
  for (const Step& s : c.steps) {
    switch (s.op) {
      case Op::Set: counter->SetMoney(s.value); break;
      // This step and the next change the balance behind the counter's back; it learns of it only
      // at a later UpdateMoneyUI or SetMoney.
      case Op::SaveElsewhere: saves->MoneyLocalData()->Save({s.value}); break;
      case Op::AddElsewhere: saves->MoneyLocalData()->AddMoney(s.value); break;
      case Op::Update: counter->UpdateMoneyUI(); break;
      // Used while the label is still counting. In the 100 + 50 case the balance is already 150
      // after the change, so updates at frames 10 and 20 find nothing new and must not make the
      // label jump to the end.
      case Op::UpdateKeepsLabel: {
        const std::string before = label->Text();
        counter->UpdateMoneyUI();
        EXPECT_EQ(label->Text(), before);
        break;
      }
      case Op::ExpectLabel: EXPECT_EQ(Shown(), s.value); break;
      case Op::Frames: game->Frames(s.value); break;
    }
  }
  // Every change can start a count, so the wait comes after the last step. Saved balance, label
  // and futureTotal then have to agree.
  game->Frames(kCountFrames);
  EXPECT_EQ(Saved(), c.saved);
  EXPECT_EQ(Shown(), c.saved);
  EXPECT_EQ(counter->futureTotal, c.saved);
}

// Traced for the reward case: 985 - 15 leaves 970, the reward brings the saved balance back to
// 985, the update shows it at once, and 3 more make 988. At the limits kMax - 5 + 10 stops at kMax
// and kMin + 5 - 10 stops at kMin.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyCaseTest,
    ::testing::Values(
        MoneyCase{"Spend", 100, {{Op::Set, -30}}, 70},
        MoneyCase{"TwoAddsInOneFrame", 100, {{Op::Set, 10}, {Op::Set, 10}}, 120},
        MoneyCase{"RaisedElsewhereIsShownAtOnceThenAddedTo",
                  100,
                  {{Op::SaveElsewhere, 500}, {Op::Update}, {Op::ExpectLabel, 500}, {Op::Set, 5}},
                  505},
        MoneyCase{"AnUnchangedBalanceLeavesTheLabelMidCount",
                  100,
                  {{Op::Set, 50}, {Op::Frames, 10}, {Op::UpdateKeepsLabel}, {Op::Frames, 10}, {Op::UpdateKeepsLabel}},
                  150},
        // the counter once compared with what it last showed: the reward's 15 was lost
        MoneyCase{"ARewardArrivingAfterASpendIsKept",
                  985,
                  {{Op::Set, -15},
                   {Op::Frames, kCountFrames},
                   {Op::AddElsewhere, 15},
                   {Op::Update},
                   {Op::ExpectLabel, 985},
                   {Op::Set, 3}},
                  988},
        MoneyCase{"SaturatesAtTheTop", kMax - 5, {{Op::Set, 10}}, kMax},
        MoneyCase{"SaturatesAtTheBottom", kMin + 5, {{Op::Set, -10}}, kMin}),
    [](const ::testing::TestParamInfo<MoneyCase>& p) { return p.param.name; });

TEST_F(MoneyPresenterTest, TheLabelCountsToTheNewTotalOverHalfASecond) {
  Start(100);
  counter->SetMoney(-30);
  EXPECT_EQ(Saved(), 70) << "saved before the count";
  std::vector<int> shown;
  // Thirty frames are exactly the half second. The first must already have left 100 without
  // reaching 70, no later one may rise, and the thirtieth must show 70.
  for (int i = 0; i < kFps / 2; ++i) {
    game->Frames(1);
    shown.push_back(Shown());
  }
  EXPECT_GT(shown.front(), 70);
  EXPECT_LT(shown.front(), 100);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]);
  EXPECT_EQ(shown.back(), 70);
}

TEST_F(MoneyPresenterTest, ALabelThatIsNoNumberCountsFromTheTotal) {
  Start(100);
  // With no number to start from, the count begins at the total before the change: after one frame
  // the label is at least 100 and not yet 110. Starting from 0 would fail the lower bound.
  label->SetText("Money");
  counter->SetMoney(10);
  game->Frames(1);
  EXPECT_GE(Shown(), 100);
  EXPECT_LT(Shown(), 110);
}

TEST_F(MoneyPresenterTest, TheHighlightStaysUntilEndTimeAfterTheLastChange) {
  Start(100);
  EXPECT_FALSE(counter->isRunning);
  ASSERT_EQ(counter->animations.size(), 1u);
  counter->SetMoney(1);
  // These two seconds make sure the second change restarts the highlight's time. Counted from the
  // first change, it would end one second after the second.
  game->Frames(2 * kFps);
  counter->SetMoney(1);
  EXPECT_TRUE(highlight->Forward());
  // That is 174 frames, or 2.9 s after the last change, and the 12 frames below bring it to 3.1 s.
  // The end time of 3 s lies between the two checks.
  game->Frames(3 * kFps - 6);
  EXPECT_TRUE(counter->isRunning);
  EXPECT_TRUE(highlight->Forward());
  game->Frames(12);
  EXPECT_FALSE(counter->isRunning);
  EXPECT_FALSE(highlight->Forward());
}

TEST_F(MoneyPresenterTest, ATransferAddsTwoAsItComesIntoPlay) {
  Start(100);
  Rt().MakeNode("Gift").Attach<TransferMoneyController>();
  // One frame for the gift to come into play and make its change, then the full count for the
  // label.
  game->Frames(1 + kCountFrames);
  EXPECT_EQ(Saved(), 102);
  EXPECT_EQ(Shown(), 102);
}

TEST_F(MoneyPresenterTest, AChangeBeforeTheFirstRunStartsFromTheSavedBalance) {
  // Start is not used here because it runs a frame, and the counter's first run would then come
  // before the change. The fixture's label stays null, so the test reads its own text.
  RegisterPickupTypes(Engine::TypeRegistry::Global());
  MakeHubs({}, {{"money", R"({"money":40})"}});
  Node& node = Rt().MakeNode("MoneyCounter");
  auto& text = node.Attach<Engine::UiText>();
  auto& early = node.Attach<MoneyPresenter>();
  early.txtMoney = &text;
  // The change has to read the saved 40 itself, because no first run has loaded it. A counter that
  // assumed 0 would save 2 and lose the balance.
  early.SetMoney(2);
  game->Frames(1 + kCountFrames);
  EXPECT_EQ(Saved(), 42);
  EXPECT_EQ(text.Text(), "42");
}

}  // namespace

// The income timer: the income from the saved step and the multiplier, a tenth of it paid at
// each particle arrival with its floating number, the payment sound once, the stop at the
// time-out and one running period however often play resumes.
#include "game/economy/IncomeTimer.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/fx/FxEmitter.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "game/core/CooldownManager.h"
#include "game/core/GameFlowKey.h"
#include "game/core/ObserverKey.h"
#include "game/economy/MoneyPresenter.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundKeys.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PowerUpRecords.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;

constexpr double kPeriod = 2;
// This is 1.25 s, shorter than kPeriod, so a burst has fully landed before the next period ends.
// The timings below count on bursts not overlapping.
constexpr double kBurst = 0.8 + 9 * 0.05;  // the last of ten arrivals after the burst

// Binary mode keeps the bytes of the sound file as they are. A file that cannot be opened gives an
// empty string, not an error.
std::string FixtureText(const std::string& relative) {
  std::ifstream in(Testing::FixtureAssets() / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IncomeTimerTest : public Testing::HubTest {
 protected:
  // A saved income step of `value` and the income skill at `skillPercent` (none when 0).
  void Start(double value, double skillPercent = 0) {
    // Without a skill the table still has its header row, so it is present but empty of entries.
    std::string skills = "#id\tvalue\tdescription\n";
    if (skillPercent > 0) skills += fmt::format("Up_Income_01\t{}\tIncome\n", skillPercent);
    const auto assets = FixtureCopy({{"Data/SKillBoss.tsv", skills},
                                     {"Ui/FloatingIncome.json", FixtureText("Ui/FloatingIncome.json")},
                                     {"Sound/" + std::string(SoundKeys::kMoneyCount) + ".wav", FixtureText("Sound/Ui/Click.wav")}});
    Prefs prefs = {{"money", R"({"money":0})"},
                   {"income", fmt::format(R"({{"name":"2","level":2,"value":{},"price":0}})", value)}};
    // The skill needs both halves: the row in the table gives its percentage, and this unlocked
    // boss refers to that row by its id.
    if (skillPercent > 0) prefs["BossCollectionUnlocked"] = R"([{"bossId":"Boss_Ogre","skillId":"Up_Income_01"}])";
    MakeHubs(assets, std::move(prefs));

    Rt().MakeNode("CooldownManager").Attach<Cooldown::CooldownManager>();
    Node& sound = Rt().MakeNode("Sound");
    sound.Attach<Engine::SoundPlayer>();
    Rt().MakeNode("Effects", &sound).Attach<Engine::SoundPlayer>();
    sound.Attach<SoundController>();

    Node& canvas = Rt().MakeNode("Canvas");
    canvas.Attach<Engine::UiSurface>();
    Node& counter = Rt().MakeNode("MoneyPanel", &canvas);
    counter.Attach<Engine::UiBox>();
    counter.Attach<MoneyPresenter>().txtMoney = &counter.Attach<Engine::UiText>();
    Node& parent = Rt().MakeNode("Numbers", &canvas);
    numbers = &parent.Attach<Engine::UiBox>();

    Node& node = Rt().MakeNode("Income");
    node.SetOn(false);  // scene fields first
    timer = &node.Attach<IncomeTimer>();
    timer->id = "Income";
    timer->time = static_cast<float>(kPeriod);
    timer->rectParent = numbers;
    timer->floatingNumber = Rt().GetAssets().Get<Engine::TemplateAsset>("Ui/FloatingIncome");
    emitter = &Rt().MakeNode("Coins", &node).Attach<Engine::FxEmitter>();
    emitter->autoPlay = false;
    emitter->attractTo = &counter;
    // The lambda copies the pointer instead of capturing the fixture, because Start runs once per
    // case and reassigns the member; an emitter always pays into the timer it was made with.
    IncomeTimer* self = timer;
    emitter->arrived.Connect([self](int) { self->UpdateMoney(); });
    timer->moneyParticleSystem = emitter;
    // Switching the node on is what brings the timer into play, so it comes after every field is
    // set, the emitter included. The frame after it lets the timer run for the first time.
    node.SetOn(true);
    game->Frames(1);
  }
  int Money() { return saves->MoneyLocalData()->GetData().money; }
  size_t Periods() const {
    size_t running = 0;
    // Adds one for each countdown under the timer's id, so a second period started by mistake
    // shows up as 2.
    for (const auto& data : Cooldown::CooldownSystem::Instance()->cooldownList) running += data->ID == "Income";
    return running;
  }
  size_t Sounds() const { return Engine::Audio::Of(game->Rt()).PlaysOf(SoundKeys::kMoneyCount); }
  static void Publish(std::string_view topic) {
    Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(topic);
  }

  IncomeTimer* timer = nullptr;
  Engine::FxEmitter* emitter = nullptr;
  Engine::UiBox* numbers = nullptr;
};

TEST_F(IncomeTimerTest, EachArrivalPaysATenthOfTheIncome) {
  struct Case {
    double value;
    double skillPercent;
    int income;
    int perArrival;
  };
  // Traced: 35 with a 50 % skill is 52.5, cut to 52, and a tenth is cut to 5. An income of 9 pays
  // 0 per arrival. The value 3e9 saturates at 2147483647, and a tenth of that is 214748364.
  const std::vector<Case> cases = {{30, 0, 30, 3}, {35, 50, 52, 5}, {9, 0, 9, 0}, {3e9, 0, 2147483647, 214748364}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Start(c.value, c.skillPercent);
    EXPECT_EQ(timer->income, c.income);

    // The burst starts at 2 s and its first arrival comes 0.8 s later, at about 2.8 s, so at 2.7 s
    // nothing may be paid yet.
    game->Seconds(kPeriod + 0.7);  // the period's burst is on its way
    EXPECT_EQ(Money(), 0);
    // Steps one frame at a time to stop at the first arrival; the next is 0.05 s, or three frames,
    // behind. It watches for the floating number rather than the money, because the income of 9
    // pays 0 and never changes the balance.
    for (int frame = 0; frame < 20 && numbers->GetNode().Children().empty(); ++frame) game->Frames(1);
    EXPECT_EQ(Money(), c.perArrival);  // its first arrival
    ASSERT_EQ(numbers->GetNode().Children().size(), 1u);
    const Node& number = *numbers->GetNode().Children().front();
    EXPECT_EQ(number.Get<Engine::UiText>()->Text(), std::to_string(c.perArrival));
    EXPECT_EQ(number.Get<Engine::UiBox>()->anchored, (Engine::Vec2{0, -5}));

    game->Seconds(kBurst);
    // Ten cut tenths need not add up to the income: 52 pays 50, and 9 pays nothing. The product is
    // formed in 64 bits so that it cannot wrap before the comparison.
    EXPECT_EQ(Money(), std::min<int64_t>(10LL * c.perArrival, 2147483647));
    EXPECT_EQ(Sounds(), 1u);  // the first payment only
  }
}

TEST_F(IncomeTimerTest, NoPeriodEndsAfterTheTimeOutUntilPlayResumes) {
  Start(30);
  // The time-out arrives halfway through the 2 s period, so there is a running countdown to stop.
  // Three more period lengths then pay nothing.
  game->Seconds(1);
  Publish(Const::ObserverKey::LEVEL_TIME_OUT);
  EXPECT_EQ(Periods(), 0u);
  game->Seconds(3 * kPeriod);
  EXPECT_EQ(Money(), 0);

  Publish(Quillfen::GameFlow::GameFlowKey::ResetGame);
  // Resuming starts a full period, not the second that was left: 2 s plus the 1.25 s burst and a
  // small margin. The next period would end at 4 s, so exactly one income of 30 has been paid.
  game->Seconds(kPeriod + kBurst + 0.1);
  EXPECT_EQ(Money(), 30);
}

TEST_F(IncomeTimerTest, ResumingTwiceKeepsOnePeriodRunning) {
  Start(30);
  Publish(Quillfen::GameFlow::GameFlowKey::ResetGame);
  Publish(Quillfen::GameFlow::GameFlowKey::ResetGame);
  EXPECT_EQ(Periods(), 1u);
  // Periods end at 2, 4 and 6 s. At 6.1 s the third burst has not reached its first arrival, so
  // the balance is 2 x 30; two periods running side by side would have paid more.
  game->Seconds(3 * kPeriod + 0.1);  // three periods ended; the first two bursts have landed
  EXPECT_EQ(Periods(), 1u);
  EXPECT_EQ(Money(), 60);
}

TEST_F(IncomeTimerTest, ABoughtIncomeStepChangesTheIncome) {
  Start(30);
  // The new step has the value 50, and with no skill that is the income unchanged. The timer is
  // told by the notification that follows, which carries the saved data and therefore has to come
  // after the save.
  saves->IncomeLocalData()->Save({{"3", 3, 50}, 240});
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(
      Const::ObserverKey::INCOME_KEY, std::any(saves->IncomeLocalData()->GetData()));
  EXPECT_EQ(timer->income, 50);
}

}  // namespace

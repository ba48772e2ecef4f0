// The advertising simulator: scripted load and show sequences, each answer arriving in a
// later frame through the main queue, the record of calls, and seeded fill rates.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/Numbers.h"
#include "engine/services/AdSimulator.h"

namespace {

using Engine::AdFormat;
using Engine::AdLoadOutcome;
using Engine::AdShowOutcome;
using Engine::AdSimulator;

// Drives the advertising simulator through scripted and random sequences and collects its answers
// as lines of text. Calls go through Call, which notes the frame and checks that nothing was
// answered inside the call; the answers reach Note, which checks that they came in a later frame
// and at the right point of it, with PassProbe telling which pass ran last. The table tests then
// compare the whole list of events, so a missing, extra or misplaced answer fails them. The fill
// rate test stands apart and runs two complete games with the same seed.
constexpr const char* kUnit = "unit-r";

// Notes which part of the frame is running: answers must come after the frame pass and
// before the after-frame pass, i.e. from the main queue in the routine pass.
class PassProbe : public Engine::Attachment {
 public:
  // Asks for both passes, since the probe marks the points before and after the one where answers
  // are due.
  PassProbe() { Wants(Engine::TickFrame | Engine::TickAfterFrame); }
  // Names the last pass that ran. Within a frame it goes from "after frame pass" to "after
  // after-frame pass", and an answer has to arrive between the two.
  const char* pass = "between frames";

 protected:
  void OnFrame(float) override { pass = "after frame pass"; }
  void OnAfterFrame(float) override { pass = "after after-frame pass"; }
};

class AdSimulatorTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    probe = &Rt().MakeNode("probe").Attach<PassProbe>();
    // Without this frame the probe would still say "between frames" when the first answers are
    // checked.
    game->Frames(1);  // the probe has had its first frame
    ads = std::make_unique<AdSimulator>(Rt());
    // Builds a handler that writes its word, the format and the unit, such as "loaded rewarded
    // unit-r". The word is kept as a plain pointer, which is fine for the string literals passed
    // below.
    auto note = [this](const char* what) {
      return [this, what](AdFormat format, std::string_view unit) { Note(fmt::format("{} {} {}", what, Engine::AdFormatName(format), unit)); };
    };
    ads->events.loaded = note("loaded");
    ads->events.failedToLoad = note("failedToLoad");
    ads->events.failedToShow = note("failedToShow");
    ads->events.dismissed = note("dismissed");
    ads->events.clicked = note("clicked");
    ads->events.rewarded = [this](std::string_view unit) { Note(fmt::format("rewarded {}", unit)); };
    ads->events.revenue = [this](const Engine::AdRevenue& r) {
      Note(fmt::format("revenue {} {} {}", Engine::AdFormatName(r.format), r.unit, Engine::RealToText(r.value)));
    };
  }
  void TearDown() override {
    // The simulator was built on the runtime, so it has to go before the base class takes the
    // runtime down.
    ads.reset();
    RuntimeTest::TearDown();
  }
  void Note(std::string event) {
    EXPECT_STREQ(probe->pass, "after frame pass") << event;
    // The frame number must be greater than that of the latest call; an answer in the same frame
    // fails.
    EXPECT_GT(Rt().GetClock().Frame(), lastCallFrame) << event << " came in the frame of its call";
    events.push_back(std::move(event));
  }
  // Each call is checked to answer nothing while it runs.
  template <class F>
  void Call(F&& call) {
    const size_t before = events.size();
    // Set before the call runs, so that an answer given inside it would also fail the frame check
    // in Note.
    lastCallFrame = Rt().GetClock().Frame();
    call();
    EXPECT_EQ(events.size(), before) << "an answer came inside the call";
  }
  void StartAds() {
    bool started = false;
    Call([&] { ads->Start("sdk-key-from-settings", [&] { started = true; }); });
    game->Frames(1);
    // A failed ASSERT leaves only this helper, so the calling test would still go on.
    ASSERT_TRUE(started);
  }
  // Looks at the last event only, so it suits an event that nothing else follows in the same
  // frame. Returns at once if that event is already last, and gives up after maxFrames frames.
  bool RunUntil(const std::string& event, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (!events.empty() && events.back() == event) return true;
      game->Frames(1);
    }
    return !events.empty() && events.back() == event;
  }

  PassProbe* probe = nullptr;
  std::unique_ptr<AdSimulator> ads;
  std::vector<std::string> events;
  uint64_t lastCallFrame = 0;
};

struct AdCase {
  const char* name;
  // Outcomes for successive loads. Once the list is used up, or if it is empty, a load succeeds:
  // two Fails entries give two failures and then a fill.
  std::vector<AdLoadOutcome> loads;
  std::vector<AdShowOutcome> shows;
  bool showBeforeLoaded;
  // The complete event list of the run, not just its end.
  std::vector<std::string> expected;
};

class AdSequenceTest : public AdSimulatorTest, public ::testing::WithParamInterface<AdCase> {};

// A caller that reloads after every failure and shows the rewarded advertisement once loaded.
TEST_P(AdSequenceTest, ScriptedSequenceArrivesInOrder) {
  const auto& c = GetParam();
  StartAds();
  ads->ScriptLoads(AdFormat::Rewarded, c.loads);
  ads->ScriptShows(AdFormat::Rewarded, c.shows);
  // The earlier handler must run first. Note compares with the frame of the previous call, and the
  // reload sets lastCallFrame to the current frame, so the other order would fail the check for
  // this very event.
  ads->events.failedToLoad = [this, inner = ads->events.failedToLoad](AdFormat format, std::string_view unit) {
    inner(format, unit);
    Call([&] { ads->Load(format, unit); });
  };
  Call([&] { ads->Load(AdFormat::Rewarded, kUnit); });
  if (c.showBeforeLoaded) {
    // Nothing is loaded yet, so this show is answered with failedToShow and the pending load
    // carries on.
    Call([&] { ads->Show(AdFormat::Rewarded, kUnit, "buy_pickaxe"); });
    // Lets that failure arrive on its own before the wait for the load begins.
    game->Frames(1);
  }
  ASSERT_TRUE(RunUntil("loaded rewarded unit-r"));
  EXPECT_TRUE(ads->Ready(AdFormat::Rewarded, kUnit));
  Call([&] { ads->Show(AdFormat::Rewarded, kUnit, "buy_pickaxe"); });
  EXPECT_FALSE(ads->Ready(AdFormat::Rewarded, kUnit));  // spent by the show
  // Long enough for the show to run through to its dismissal before the lists are compared.
  game->Seconds(5);
  EXPECT_EQ(events, c.expected);
}

const std::vector<std::string> kWatched = {"loaded rewarded unit-r", "revenue rewarded unit-r 0.01", "rewarded unit-r",
                                           "dismissed rewarded unit-r"};

// Takes head by value and appends to that copy, so kWatched stays as it is for the other rows. Two
// failures followed by kWatched give 2 + 4 = 6 lines.
std::vector<std::string> After(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// A skipped show still brings revenue and a dismissal but no reward. A show that fails brings
// neither, yet the advertisement is spent, as the Ready check in the test confirms.
INSTANTIATE_TEST_SUITE_P(
    Table, AdSequenceTest,
    ::testing::Values(AdCase{"Watched", {}, {}, false, kWatched},
                      AdCase{"FailsTwiceThenLoads", {AdLoadOutcome::Fails, AdLoadOutcome::Fails}, {}, false,
                             After({"failedToLoad rewarded unit-r", "failedToLoad rewarded unit-r"}, kWatched)},
                      AdCase{"ShowBeforeReadyFailsToShow", {}, {}, true, After({"failedToShow rewarded unit-r"}, kWatched)},
                      AdCase{"SkippedIsNotRewarded", {}, {AdShowOutcome::Skipped}, false,
                             {"loaded rewarded unit-r", "revenue rewarded unit-r 0.01", "dismissed rewarded unit-r"}},
                      AdCase{"ClickedIsRewarded", {}, {AdShowOutcome::Clicked}, false,
                             {"loaded rewarded unit-r", "revenue rewarded unit-r 0.01", "clicked rewarded unit-r", "rewarded unit-r",
                              "dismissed rewarded unit-r"}},
                      AdCase{"FailsToShowSpendsTheAd", {}, {AdShowOutcome::FailsToShow}, false,
                             {"loaded rewarded unit-r", "failedToShow rewarded unit-r"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdSimulatorTest, CallsAreRecordedInOrder) {
  StartAds();
  Call([&] {
    ads->CreateBanner("unit-b", Engine::BannerPosition::BottomCenter, Engine::Color{0, 0, 0, 1}, {{"adaptive_banner", "false"}});
  });
  ads->ShowBanner("unit-b");
  Call([&] { ads->Load(AdFormat::Interstitial, "unit-i"); });
  ASSERT_TRUE(RunUntil("loaded interstitial unit-i"));
  // Ready is itself recorded, so it is asked exactly once here. Were it false, the Show line would
  // be missing and the comparison below would fail.
  if (ads->Ready(AdFormat::Interstitial, "unit-i")) ads->Show(AdFormat::Interstitial, "unit-i", "");
  EXPECT_TRUE(ads->BannerVisible("unit-b"));
  // CreateBanner leaves two lines, its own and the banner's load, although the test never loads
  // the banner itself. BannerVisible leaves none.
  EXPECT_EQ(ads->CallLines(), (std::vector<std::string>{"Start", "CreateBanner unit-b BottomCenter (0, 0, 0, 1) adaptive_banner=false",
                                                         "Load banner unit-b", "ShowBanner unit-b", "Load interstitial unit-i",
                                                         "Ready interstitial unit-i", "Show interstitial unit-i"}));
}

TEST_F(AdSimulatorTest, NoSdkKeyNeverStarts) {
  ExpectError("no SDK key", 1);
  bool started = false;
  ads->Start("", [&] { started = true; });
  // StartAds gets its answer within one frame, so ten are ample for an unwanted callback to show
  // up.
  game->Frames(10);
  EXPECT_FALSE(started);
  EXPECT_FALSE(ads->Started());
}

// The fill draws come from the game's seeded random source: the same seed fills the same loads.
TEST(AdFillRateTest, SeededFillsReplay) {
  // Each run builds its own runtime and simulator, so nothing but the seed links two runs.
  auto fills = [](uint64_t seed) {
    Testing::TestRuntime game(Testing::TestRuntimeOptions::WithSeed(seed));
    Engine::AdSimulatorSettings settings;
    settings.fillRate = 0.5;
    // Without a delay the answer to a load arrives in the single frame run after it.
    settings.loadDelay = 0;
    AdSimulator ads(game.Rt(), settings);
    std::string pattern;
    ads.events.loaded = [&](AdFormat, std::string_view) { pattern += 'L'; };
    ads.events.failedToLoad = [&](AdFormat, std::string_view) { pattern += 'F'; };
    ads.Start("key", {});
    game.Frames(1);
    for (int i = 0; i < 24; ++i) {
      ads.Load(AdFormat::Interstitial, "unit-i");
      game.Frames(1);
      // Showing a filled advertisement spends it, so the next round's load starts afresh.
      if (ads.Ready(AdFormat::Interstitial, "unit-i")) ads.Show(AdFormat::Interstitial, "unit-i", "");
      game.Frames(200);  // shown and dismissed
    }
    return pattern;
  };
  const std::string first = fills(7);
  // One letter for each of the 24 loads: none went unanswered and none was answered twice.
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(fills(7), first);
  // Guards against a rate that is ignored. At 0.5, 24 independent draws would all agree about once
  // in 8 million, and the fixed seed keeps the result the same from run to run.
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('F'), std::string::npos);
}

}  // namespace

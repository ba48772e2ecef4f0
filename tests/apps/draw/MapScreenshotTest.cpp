// The game scene drawn offscreen and checked by what a player would see: the frame is not
// blank, the top of every standing stack shows its own block's colour where the camera puts
// it, the money counter and the rising money labels draw text (the frame differs in glyph
// strokes from the same moment drawn without their texts), a falling block shows on its way
// down, six miners mid-swing draw at their own columns with the pickaxe in hand and their
// level above; while the bot plays, the upgrade buttons draw their prices and levels, the timer
// bar is filled over the share of the level's time run out, and the win popup draws its two
// level numbers over the game; and each picture stays within a small tolerance of its
// committed reference (tools/screenshots --refresh rewrites the references).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>

#include "DrawnGame.h"
#include "FrameProbe.h"
#include "MapShots.h"
#include "apps/sandbox/MapSandbox.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/HeroManager.h"
#include "game/economy/PowerUpPresenter.h"
#include "game/map/RubbishController.h"
#include "game/ui/MinePopup.h"

namespace {

using namespace DrawTesting;

constexpr int kColourTolerance = 32;  // per channel, after fitting one light level

// Keeps a full-size copy for people to look at when ORECREW_SCREENSHOTS_OUT is set.
void KeepForLooking(const FrameImage& frame, Shot shot) {
  if (auto folder = ScreenshotOutFolder()) {
    EXPECT_TRUE(SavePng(frame, *folder / (ShotName(shot) + ".png")));
  }
}

// Every standing stack's top block in view shows its own colour, and no block kind that
// looks clearly different fits it better: the layout puts each kind where it is drawn.
void ExpectBlocksWhereTheLayoutPutsThem(DrawnGame& game, const FrameImage& frame, size_t atLeast) {
  const auto samples = TopBlockSamples(game);
  ASSERT_GE(samples.size(), atLeast) << "stacks in view";
  std::map<std::string, Engine::Color> kinds;
  for (const auto& s : samples) kinds.emplace(s.name, s.colour);
  const auto toldApart = [](const Engine::Color& a, const Engine::Color& b) {
    const Rgb lit{static_cast<int>(a.r * 255), static_cast<int>(a.g * 255), static_cast<int>(a.b * 255)};
    return LitDistance(lit, b) > kColourTolerance;
  };
  size_t matching = 0;
  std::string misses;
  for (const auto& s : samples) {
    const Rgb seen = MeanColour(frame, s.pixels);
    const double own = LitDistance(seen, s.colour);
    std::string nearer;
    for (const auto& [kind, colour] : kinds)
      if (toldApart(colour, s.colour) && LitDistance(seen, colour) < own) nearer = kind;
    if (own <= kColourTolerance && nearer.empty()) {
      ++matching;
      continue;
    }
    const Engine::Vec2 at = s.pixels[s.pixels.size() / 2];
    misses += fmt::format("\n  {} at ({:.0f}, {:.0f}) shows {}, {:.0f} off its colour ({:.2f}, {:.2f}, {:.2f}){}", s.name,
                          at.x, at.y, ToString(seen), own, s.colour.r, s.colour.g, s.colour.b,
                          nearer.empty() ? "" : ", nearer to " + nearer);
  }
  // a pickup or a label in front of a few tops is fine
  EXPECT_GE(matching * 10, samples.size() * 8) << matching << " of " << samples.size() << " tops match:" << misses;
}

void ExpectNotBlank(const FrameImage& frame) {
  ASSERT_EQ(frame.width, static_cast<int>(DrawnGame::kSize.x));
  ASSERT_EQ(frame.height, static_cast<int>(DrawnGame::kSize.y));
  EXPECT_GE(DistinctColours(frame), 6) << "sky, ground and several block kinds";
}

void ExpectMoneyCounterText(DrawnGame& game, const FrameImage& frame, const FrameImage& withoutText) {
  const auto box = MoneyCounterBox(game);
  ASSERT_TRUE(box) << "the scene has a money counter";
  EXPECT_TRUE(ChangedLikeText(frame, withoutText, *box))
      << ShareChanged(frame, withoutText, *box) << " of the counter's box comes with its text";
}

// A game made for its shots (drawn offscreen), failing on error lines but those expected.
class Screenshots : public ::testing::Test {
 protected:
  explicit Screenshots(DrawnGame::Diggers diggers, std::vector<std::string> expectedLines = {})
      : game(3, DrawnGame::kSize, diggers), _expectedLines(std::move(expectedLines)) {}
  void SetUp() override {
    if (!game.Ready()) GTEST_FAIL() << "no offscreen drawing: " << game.Why();
  }
  void TearDown() override {
    for (const auto& line : game.UnexpectedErrors(_expectedLines)) ADD_FAILURE() << "unexpected error line: " << line;
  }
  FrameImage RunTo(Shot shot) {
    std::string why;
    if (!RunToShot(game, shot, falling, why)) ADD_FAILURE() << why;
    FrameImage frame = game.Capture();
    KeepForLooking(frame, shot);
    return frame;
  }
  DrawnGame game;
  std::optional<FallingBlock> falling;

 private:
  std::vector<std::string> _expectedLines;
};

class MapScreenshots : public Screenshots {
 protected:
  MapScreenshots() : Screenshots(DrawnGame::Diggers::Strikers) {}
};

TEST_F(MapScreenshots, TheFirstMapAtRest) {
  const FrameImage frame = RunTo(Shot::MapAtRest);
  ExpectNotBlank(frame);
  ExpectBlocksWhereTheLayoutPutsThem(game, frame, 12);
  ExpectMoneyCounterText(game, frame, CaptureWithoutMoneyText(game));
}

TEST_F(MapScreenshots, AfterTheFirstBreaksPickupsFlyAndMoneyLabelsRise) {
  const FrameImage frame = RunTo(Shot::FirstBreaks);
  auto* sandbox = game.Rt().FindFirst<Sandbox::MapSandbox>();
  ASSERT_TRUE(sandbox);
  ASSERT_GT(sandbox->breaks, 0) << "the strikers broke blocks";
  std::vector<RubbishController*> pickups;
  game.Rt().FindAll(pickups);
  EXPECT_FALSE(pickups.empty()) << "money pickups in flight";
  ExpectNotBlank(frame);
  ExpectBlocksWhereTheLayoutPutsThem(game, frame, 8);
  const FrameImage withoutText = CaptureWithoutMoneyText(game);
  ExpectMoneyCounterText(game, frame, withoutText);
  const auto labels = MoneyLabelBoxes(game);
  ASSERT_FALSE(labels.empty()) << "money labels in view";
  size_t withText = 0;
  for (const auto& box : labels) withText += ChangedLikeText(frame, withoutText, box);
  EXPECT_GE(withText * 2, labels.size()) << withText << " of " << labels.size() << " money labels draw text";
}

TEST_F(MapScreenshots, ABlockFallsWhenTheOneUnderItBreaks) {
  const FrameImage frame = RunTo(Shot::StackFalling);
  ASSERT_TRUE(falling && falling->block) << "a block is falling";
  ExpectNotBlank(frame);
  const Engine::Node& block = *falling->block;
  const float y = block.Position().y;
  EXPECT_LT(y, falling->fromHeight);
  EXPECT_GT(y, falling->toHeight);
  // drawn where it is now, part-way down
  const auto face = TopFaceOf(block);
  ASSERT_TRUE(face);
  const Rgb seen = MeanColour(frame, TopFacePixels(game, block, *face));
  EXPECT_TRUE(LooksLike(seen, face->colour, kColourTolerance)) << block.Name() << " shows " << ToString(seen);
  // the other stacks still stand, rock on dirt
  ExpectBlocksWhereTheLayoutPutsThem(game, frame, 4);
}

class CrewScreenshots : public Screenshots {
 protected:
  CrewScreenshots() : Screenshots(DrawnGame::Diggers::Crew) {}
  void SetUp() override {
    Screenshots::SetUp();
    if (HasFatalFailure()) return;
    frame = RunTo(Shot::CrewMining);
    auto* crew = game.Rt().FindFirst<HeroManager>();
    ASSERT_TRUE(crew);
    miners = crew->ActiveMiners();
    ASSERT_EQ(static_cast<int>(miners.size()), kCrewSize);
  }
  std::vector<CharaterStateManager*> miners;
  FrameImage frame;
};

TEST_F(CrewScreenshots, SixMinersSwingAtTheirOwnColumns) {
  ExpectNotBlank(frame);
  std::set<float> columns;
  std::set<int> levels;
  for (const auto* miner : miners) {
    const Engine::Node* target = miner->TargetFinding().target.Get();
    ASSERT_TRUE(target) << miner->GetNode().Name() << " has a block to strike";
    const Engine::Vec3 at = miner->GetNode().Position(), block = target->Position();
    EXPECT_NEAR(at.x, block.x, 0.5f) << miner->GetNode().Name() << " stands in its block's column";
    EXPECT_LT(std::abs(at.z - block.z), 2.5f) << miner->GetNode().Name() << " stands at its block";
    columns.insert(std::round(block.x * 10) / 10);
    levels.insert(miner->GetCharacterLevel());
  }
  EXPECT_EQ(static_cast<int>(columns.size()), kCrewSize) << "a column each";
  EXPECT_EQ(static_cast<int>(levels.size()), kCrewSize) << "levels 1 to 6";
}

TEST_F(CrewScreenshots, EachMinerDrawsWithItsPickaxeAndLevel) {
  std::vector<Engine::Node*> bodies, pickaxes;
  for (auto* miner : miners) {
    bodies.push_back(&miner->GetNode());
    ASSERT_TRUE(miner->pickaxeSkinner) << miner->GetNode().Name() << " holds a pickaxe";
    pickaxes.push_back(&miner->pickaxeSkinner->GetNode());
  }
  const FrameImage withoutCrew = CaptureWithout(game, bodies);
  const FrameImage withoutPickaxes = CaptureWithout(game, pickaxes);
  std::vector<Engine::WorldText*> labels;
  for (auto* miner : miners)
    if (miner->txtLevel) labels.push_back(miner->txtLevel.Get());
  const FrameImage withoutLabels = CaptureWithoutTexts(game, {}, labels);

  for (auto* miner : miners) {
    SCOPED_TRACE(fmt::format("{} (level {})", miner->GetNode().Name(), miner->GetCharacterLevel()));
    const auto box = MinerBox(game, miner->GetNode());
    ASSERT_TRUE(box) << "in front of the camera";
    EXPECT_GE(ShareChanged(frame, withoutCrew, *box), 0.15) << "the miner draws where it stands";
    const double pickaxe = ShareChanged(frame, withoutPickaxes, *box);
    EXPECT_GT(pickaxe, 0.005) << "the pickaxe in its hand draws";
    EXPECT_LT(pickaxe, 0.5) << "and is a tool, not the whole miner";
    ASSERT_TRUE(miner->txtLevel) << "a level label";
    EXPECT_EQ(miner->txtLevel->Text(), std::to_string(miner->GetCharacterLevel()));
    const auto labelBox = LabelBox(game, *miner->txtLevel);
    ASSERT_TRUE(labelBox);
    EXPECT_TRUE(ChangedLikeText(frame, withoutLabels, *labelBox))
        << ShareChanged(frame, withoutLabels, *labelBox) << " of the label's box comes with its text";
  }
}

// The gameplay screen while the autoplay bot plays level 1, and the win popup over it.
class BotPlayScreenshots : public Screenshots {
 protected:
  BotPlayScreenshots() : Screenshots(DrawnGame::Diggers::Crew, BotPlayLines()) {}
};

bool InFrame(const PixelBox& box) {
  return box.x0 >= 0 && box.y0 >= 0 && box.x1 <= DrawnGame::kSize.x && box.y1 <= DrawnGame::kSize.y && box.Width() > 0 &&
         box.Height() > 0;
}

TEST_F(BotPlayScreenshots, TheGameplayScreenDrawsButtonsPricesTimerMoneyMinersAndBlocks) {
  const FrameImage frame = RunTo(Shot::BotPlay);
  ExpectNotBlank(frame);
  ExpectBlocksWhereTheLayoutPutsThem(game, frame, 6);
  ExpectMoneyCounterText(game, frame, CaptureWithoutMoneyText(game));

  // each upgrade button shows its price and the level it offers, drawn as text
  const auto buttons = UpgradeButtons(game);
  ASSERT_EQ(buttons.size(), 3u) << "speed, miners and income";
  std::vector<Engine::UiText*> texts;
  for (const auto* button : buttons) {
    ASSERT_TRUE(button->txtCoinUpgrade && button->txtLevel) << button->GetNode().Path();
    EXPECT_EQ(button->txtCoinUpgrade->Text(), std::to_string(button->Price())) << button->GetNode().Path();
    EXPECT_EQ(button->txtLevel->Text(), std::to_string(button->nextPowerUpData.level)) << button->GetNode().Path();
    texts.push_back(button->txtCoinUpgrade.Get());
    texts.push_back(button->txtLevel.Get());
  }
  const FrameImage withoutTexts = CaptureWithoutTexts(game, texts);
  for (const auto* text : texts) {
    SCOPED_TRACE(text->GetNode().Path() + " \"" + text->Text() + "\"");
    const auto box = ElementBox(game, text->GetNode());
    ASSERT_TRUE(box && InFrame(*box)) << "on the screen";
    EXPECT_TRUE(ChangedLikeText(frame, withoutTexts, *box))
        << ShareChanged(frame, withoutTexts, *box) << " of the label's box comes with its text";
  }

  // the timer bar is filled, in its fill colour, from the left over the share of the level's time run out
  const auto elapsed = ElapsedShareOfLevel(game);
  const auto timer = TimerFillOf(game);
  ASSERT_TRUE(elapsed && timer);
  ASSERT_TRUE(InFrame(timer->box));
  EXPECT_GT(*elapsed, 0.05f) << "the level timer has run for a while";
  EXPECT_NEAR(timer->fill, *elapsed, 0.02f) << "the bar follows the countdown";
  const PixelBox& bar = timer->box;
  const int split = bar.x0 + static_cast<int>(std::lround(timer->fill * static_cast<float>(bar.Width())));
  const int margin = std::max(2, bar.Width() / 25);
  const PixelBox band{bar.x0, bar.y0 + bar.Height() / 4, bar.x1, bar.y1 - bar.Height() / 4};
  const double drawn = ShareLooksLike(frame, band, timer->colour, kColourTolerance);
  EXPECT_NEAR(drawn, *elapsed, 0.05) << "the share of the bar drawn in the fill colour";
  EXPECT_GE(ShareLooksLike(frame, {band.x0 + margin, band.y0, split - margin, band.y1}, timer->colour, kColourTolerance), 0.9)
      << "the filled part, from the left";
  EXPECT_LE(ShareLooksLike(frame, {split + margin, band.y0, band.x1, band.y1}, timer->colour, kColourTolerance), 0.02)
      << "the part still to run";

  // the bot's crew mines in view
  auto* crew = game.Rt().FindFirst<HeroManager>();
  ASSERT_TRUE(crew);
  std::vector<Engine::Node*> bodies;
  for (auto* miner : crew->ActiveMiners()) bodies.push_back(&miner->GetNode());
  ASSERT_FALSE(bodies.empty()) << "miners at work";
  const FrameImage withoutCrew = CaptureWithout(game, bodies);
  for (auto* body : bodies) {
    const auto box = MinerBox(game, *body);
    ASSERT_TRUE(box && InFrame(*box)) << body->Path() << " in view";
    EXPECT_GE(ShareChanged(frame, withoutCrew, *box), 0.15) << body->Path() << " draws where it stands";
  }
}

TEST_F(BotPlayScreenshots, TheWinPopupShowsTheNextLevelAndTheLastOverTheGame) {
  const FrameImage frame = RunTo(Shot::WinPopup);
  ExpectNotBlank(frame);
  const auto numbers = WinPopupNumbers(game);
  ASSERT_EQ(numbers.size(), 2u) << "the popup is shown with its two level numbers";
  EXPECT_EQ(numbers[0]->Text(), "2") << "the next level";
  EXPECT_EQ(numbers[1]->Text(), "1") << "the level played";
  const FrameImage withoutNumbers = CaptureWithoutTexts(game, numbers);
  for (const auto* number : numbers) {
    SCOPED_TRACE(number->GetNode().Path());
    const auto box = ElementBox(game, number->GetNode());
    ASSERT_TRUE(box && InFrame(*box)) << "on the screen";
    EXPECT_TRUE(ChangedLikeText(frame, withoutNumbers, *box))
        << ShareChanged(frame, withoutNumbers, *box) << " of the number's box comes with its text";
  }
  // over the game: the popup covers most of the screen, and the game still shows through its shade
  auto* popup = game.Rt().FindFirst<UI::Popup::MinePopup>();
  ASSERT_TRUE(popup);
  const FrameImage withoutPopup = CaptureWithoutElements(game, {&popup->GetNode()});
  EXPECT_GE(ShareChanged(frame, withoutPopup, {0, 0, frame.width, frame.height}), 0.9) << "the shade darkens the screen";
  EXPECT_GE(DistinctColours(withoutPopup), 6) << "the game under the popup";
}

// The committed references are 180x320: a frame may differ from its reference by more than
// 8/255 in at most 1 % of the pixels (edges move by a pixel between drivers).
constexpr int kReferenceWidth = 180, kReferenceHeight = 320;
constexpr int kReferenceTolerance = 8;
constexpr int kReferenceBudget = kReferenceWidth * kReferenceHeight / 100;

class MapScreenshotReferences : public ::testing::TestWithParam<Shot> {};

TEST_P(MapScreenshotReferences, StayWithinToleranceOfTheCommittedPicture) {
  const auto file = ReferenceFolder() / (ShotName(GetParam()) + ".png");
  const bool refreshing = RefreshingReferences();
  if (!refreshing && !std::filesystem::exists(file))
    GTEST_SKIP() << "no reference picture yet (" << file.string()
                 << "): look at the frames, then run tools/screenshots --refresh to commit them";
  DrawnGame game(3, DrawnGame::kSize, DiggersOf(GetParam()));
  ASSERT_TRUE(game.Ready()) << game.Why();
  std::optional<FallingBlock> falling;
  std::string why;
  ASSERT_TRUE(RunToShot(game, GetParam(), falling, why)) << why;
  const FrameImage small = ScaledDown(game.Capture(), kReferenceWidth, kReferenceHeight);
  if (refreshing) {
    ASSERT_TRUE(SavePng(small, file)) << file.string();
    return;
  }
  const auto reference = ReadPng(file);
  ASSERT_TRUE(reference) << "unreadable: " << file.string();
  const ImageDifference d = Compare(small, *reference, kReferenceTolerance);
  ASSERT_TRUE(d.sameSize) << "the reference is " << reference->width << "x" << reference->height;
  if (d.differing > kReferenceBudget) {
    if (auto folder = ScreenshotOutFolder()) SavePng(small, *folder / (ShotName(GetParam()) + "_small.png"));
  }
  EXPECT_LE(d.differing, kReferenceBudget) << "pixels off by more than " << kReferenceTolerance << "/255 (largest "
                                           << d.largest << ")";
}

INSTANTIATE_TEST_SUITE_P(Shots, MapScreenshotReferences,
                         ::testing::Values(Shot::MapAtRest, Shot::FirstBreaks, Shot::StackFalling, Shot::CrewMining,
                                           Shot::BotPlay, Shot::WinPopup),
                         [](const ::testing::TestParamInfo<Shot>& p) { return ShotName(p.param); });

}  // namespace

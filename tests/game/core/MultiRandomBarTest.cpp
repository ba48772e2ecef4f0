// The multiplier bar: the arrow's sweep, the nearest stop and its change reports, and the
// bars that cannot work (no stops, stops whose marker is gone).
#include "game/core/MultiRandomBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::Node;
using Engine::Vec3;
using Gravelhorn::Random::MultiPos;
using Gravelhorn::Random::MultiRandomBar;

// Builds bars by hand, so each test can choose the arrow's place and the stops without a template.
class MultiRandomBarTest : public Testing::RuntimeTest {
 protected:
  // A bar node "Bar" with an arrow and one stop per position; stop i is worth i + 1.
  MultiRandomBar& MakeBar(const Vec3& arrowAt, const std::vector<Vec3>& stops) {
    Node& barNode = Rt().MakeNode("Bar");
    auto& bar = barNode.Attach<MultiRandomBar>();
    Node& arrow = Rt().MakeNode("Arrow", &barNode);
    arrow.SetPosition(arrowAt);
    bar.arrow = arrow;
    for (size_t i = 0; i < stops.size(); ++i) {
      Node& stop = Rt().MakeNode("Stop" + std::to_string(i + 1), &barNode);
      stop.SetPosition(stops[i]);
      // The value tells which stop was picked: the stop at index 0 is worth 1, the one at index 2
      // is worth 3.
      bar.multiPos.push_back({stop, static_cast<float>(i + 1)});
    }
    return bar;
  }

  // Picks the bar's change reports out of the whole log, in the order they were written. Searching
  // backwards from position 0 can match only at the start of a line, so text that merely contains
  // the prefix is left out.
  std::vector<std::string> MultiValueLines() const {
    std::vector<std::string> out;
    for (const auto& line : game->Log().lines)
      if (line.text.rfind("Multi value: ", 0) == 0) out.push_back(line.text);
    return out;
  }
};

// One placement of arrow and stops. The expected value is the winning stop's index plus one, as
// MakeBar hands them out.
struct NearestCase {
  const char* name;
  Vec3 arrow;
  std::vector<Vec3> stops;
  float expectedValue;
};

class MultiRandomBarNearestTest : public MultiRandomBarTest, public ::testing::WithParamInterface<NearestCase> {};

// Measured before the first frame, so the sweep has not moved the arrow yet.
TEST_P(MultiRandomBarNearestTest, PicksTheStrictlyNearestStopEarlierOnTies) {
  const NearestCase& c = GetParam();
  MultiRandomBar& bar = MakeBar(c.arrow, c.stops);
  const std::optional<MultiPos> near = bar.GetNearPos();
  ASSERT_TRUE(near);
  EXPECT_EQ(near->multiValue, c.expectedValue);
  // The current stop can be asked for before a frame has run and then agrees with the nearest one.
  const std::optional<MultiPos> current = bar.GetCurrentPos();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->multiValue, c.expectedValue);
}

// In the first case the distances are 3.5, 1.5 and 0.5, so the third stop wins. In the second they
// are 2, 1 and 1, and the earlier of the two equal ones is kept. The last case has only very
// distant stops and must still give the first one, not an empty answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiRandomBarNearestTest,
    ::testing::Values(NearestCase{"LaterStrictlyCloserWins", {1.5f, 0, 0}, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 3},
                      NearestCase{"TieKeepsTheEarlier", {0, 0, 0}, {{0, 0, 2}, {0, 1, 0}, {0, -1, 0}}, 2},
                      NearestCase{"TieWithTheFirstKeepsTheFirst", {0, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}, 1},
                      NearestCase{"BeyondTheStartDistanceTheFirstStays", {0, 0, 0}, {{3e9f, 0, 0}, {4e9f, 0, 0}}, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MultiRandomBarTest, SpawnedBarSweepsBackAndForthAndReportsOnlyChanges) {
  // The template names its attachments by type, so the types have to be registered before the
  // spawn.
  Core::RegisterUtilityTypes(Engine::TypeRegistry::Global());
  Node* barNode = Rt().Spawn("Prefabs/Bar/MultiBar");
  ASSERT_NE(barNode, nullptr);
  auto* bar = barNode->Get<MultiRandomBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->multiPos.size(), 3u);
  EXPECT_EQ(bar->arrow.Get(), barNode->FindChild("Arrow"));
  EXPECT_EQ(bar->multiPos[2].pos.Get(), barNode->FindChild("Stop3"));
  EXPECT_EQ(bar->multiPos[0].multiValue, 1.5f);
  EXPECT_EQ(bar->speed, 2.0f);
  int changes = 0;
  // Set before the first frame, so the first report is counted too. That one tells of the starting
  // stop, which is why three stops passed there and back make five changes and not four.
  bar->SetChangeListener([&changes] { ++changes; });
  Node& arrow = *bar->arrow;

  // 2 s per sweep over 4 units: x = -2 at 0 s, 0 at 1 s, 2 at 2 s, 0 at 3 s, -2 at 4 s
  const std::pair<double, float> path[] = {{1, 0}, {1, 2}, {1, 0}, {1, -2}};
  for (const auto& [seconds, x] : path) {
    game->Seconds(seconds);
    EXPECT_NEAR(arrow.Position().x, x, 1e-3) << Rt().GetClock().Frame();
    EXPECT_EQ(arrow.Position().y, 1);  // height kept
  }
  // Takes the arrow a little way into its next sweep, still nearest to the first stop. It is then
  // stopped while under way, so a sweep that went on would show in its position.
  game->Seconds(0.25);
  const std::vector<std::string> expected = {"Multi value: 1.5", "Multi value: 2", "Multi value: 3", "Multi value: 2",
                                             "Multi value: 1.5"};
  EXPECT_EQ(MultiValueLines(), expected);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(bar->GetCurrentPos()->multiValue, 1.5f);

  bar->StopArrow();
  const float stoppedAt = arrow.Position().x;
  game->Seconds(1);
  EXPECT_EQ(arrow.Position().x, stoppedAt);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(MultiValueLines().size(), expected.size());
}

TEST_F(MultiRandomBarTest, BarWithoutStopsLogsOnceAndStaysPut) {
  MultiRandomBar& bar = MakeBar({5, 0, 0}, {});
  int changes = 0;
  bar.SetChangeListener([&changes] { ++changes; });
  // With no stops there is nothing to return, either before the first frame or after many.
  EXPECT_FALSE(bar.GetCurrentPos());
  // The bar is run for 30 frames but must log its error a single time, as the count at the end
  // checks.
  game->Frames(30);
  EXPECT_EQ(bar.arrow->Position(), (Vec3{5, 0, 0}));
  EXPECT_FALSE(bar.GetNearPos());
  EXPECT_FALSE(bar.GetCurrentPos());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(MultiValueLines().empty());
  ExpectError("MultiRandomBar on 'Bar' has no stops", 1);
}

TEST_F(MultiRandomBarTest, StopWhoseMarkerIsGoneIsSkippedAndReportedOnce) {
  MultiRandomBar& bar = MakeBar({0, 0, 0}, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  bar.StopArrow();  // the arrow waits at the first stop
  // The stop stays in the list while its marker node goes away. It has index 1, the number used in
  // the error line, and was worth 2.
  bar.multiPos[1].pos->Discard();
  game->Frames(1);
  EXPECT_EQ(bar.arrow->Position().x, -2);
  // From 0.5 the distances are 2.5 to the first stop, 0.5 to the gone one and 1.5 to the third.
  // With the second skipped, the third is nearest and its value is 3.
  bar.arrow->SetPosition({0.5f, 0, 0});  // nearest to the gone stop, then to the third
  // Ten more frames meet the same gap, yet the error is expected only once.
  game->Frames(10);
  ASSERT_TRUE(bar.GetCurrentPos());
  EXPECT_EQ(bar.GetCurrentPos()->multiValue, 3);
  ExpectError("'Bar': stop 1 has no position node, it is skipped", 1);
}

}  // namespace

// Prepared tracks: a three-step track from a template played forward then backward, tracks
// chained the way popups chain them, bad steps, and a track that plays and discards itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/Tweens.h"

namespace {

using Engine::Node;
using Engine::TweenStep;
using Engine::TweenTrack;
using Engine::Vec3;
using Events = std::vector<std::pair<std::string, int>>;

// Its methods are registered by name so that the Tween/Popup template can bind to them. Each call
// is noted with the clock's frame, so one comparison checks both the order and the timing of the
// track's events.
class TrackProbe : public Engine::Attachment {
 public:
  Events events;
  void OnForward() { Note("forward"); }
  void OnBackward() { Note("backward"); }
  void OnStep(int step) { Note("step " + std::to_string(step)); }

 private:
  void Note(std::string what) { events.emplace_back(std::move(what), static_cast<int>(Rt().GetClock().Frame())); }
};

class TweenTrackTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto& registry = Engine::TypeRegistry::Global();
    // Types have to be registered before Spawn builds a template that uses them. The registry is
    // global and this runs for each test, so registering a type again has to be accepted.
    Engine::RegisterTweenTypes(registry);
    registry.Add<TrackProbe>("TestTrackProbe")
        .Method("OnForward", &TrackProbe::OnForward)
        .Method("OnBackward", &TrackProbe::OnBackward)
        .Method("OnStep", &TrackProbe::OnStep);
  }
};

// Steps: the panel grows (0 - 0.2 s), then the title rises (0.2 - 0.5 s) while the button turns
// (joined, 0.25 s later: 0.45 - 0.55 s).
TEST_F(TweenTrackTest, ForwardThenBackwardReportsEachEndOnceAndMirrorsTheSteps) {
  Node* popup = Rt().Spawn("Tween/Popup");
  ASSERT_TRUE(popup);
  auto* track = popup->Get<TweenTrack>();
  auto* probe = popup->Get<TrackProbe>();
  Node* panel = popup->FindPath("Panel");
  Node* title = popup->FindPath("Title");
  Node* button = popup->FindPath("Button");
  ASSERT_TRUE(track && probe && panel && title && button);
  // The joined button ends last: 0.2 s for the panel, then the longer of 0.3 s (title) and 0.25 +
  // 0.1 s (button) gives 0.55 s.
  EXPECT_FLOAT_EQ(track->Duration(), 0.55f);

  track->PlayForward();
  game->Frames(40);
  // At 60 frames per second the steps end at 0.2, 0.5 and 0.55 s, which are frames 12, 30 and 33;
  // the track itself ends with its last step.
  EXPECT_EQ(probe->events, (Events{{"step 0", 12}, {"step 1", 30}, {"step 2", 33}, {"forward", 33}}));
  EXPECT_EQ(panel->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(title->LocalPosition(), (Vec3{0, 100, 0}));
  EXPECT_NEAR(button->Euler().z, 90, 1e-3f);

  probe->events.clear();
  track->PlayBackward();
  game->Frames(40);
  // Play starts at frame 40 from 0.55 s, and a step reports on reaching its own start: the button
  // at 0.45 s after 6 frames (46), the title at 0.2 s after 21 (61), the panel at 0 after 33 (73).
  EXPECT_EQ(probe->events, (Events{{"step 2", 46}, {"step 1", 61}, {"step 0", 73}, {"backward", 73}}));
  EXPECT_EQ(panel->LocalScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(title->LocalPosition(), (Vec3{0, -50, 0}));
  EXPECT_EQ(button->LocalRotation(), Engine::Quat::Identity());
  EXPECT_FALSE(track->Playing());
}

// The popup chain: Ai's end plays Ai+1 forward; Ai back at its start plays Ai-1 backward.
TEST_F(TweenTrackTest, ChainedTracksPlayInOrderAndComeBackInMirroredOrder) {
  std::vector<TweenTrack*> tracks;
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    Node& n = Rt().MakeNode("A" + std::to_string(i));
    auto& track = n.Attach<TweenTrack>();
    TweenStep step;
    step.property = "localPosition";
    step.to = Vec3{0, static_cast<float>(i + 1), 0};
    step.duration = 0.1f;
    track.steps.push_back(step);
    tracks.push_back(&track);
  }
  for (size_t i = 0; i < tracks.size(); ++i) {
    // i is captured by value because the loop variable is gone when the signal fires; tracks and
    // order are captured by reference and stay alive through the frames below.
    tracks[i]->doneForward.Connect([&, i] {
      order.push_back(std::to_string(i) + " forward");
      if (i + 1 < tracks.size()) tracks[i + 1]->PlayForward();
    });
    tracks[i]->doneBackward.Connect([&, i] {
      order.push_back(std::to_string(i) + " backward");
      // The guard ends the chain at the first track and keeps the unsigned i - 1 from wrapping
      // round.
      if (i > 0) tracks[i - 1]->PlayBackward();
    });
  }
  tracks.front()->PlayForward();
  game->Frames(30);
  tracks.back()->PlayBackward();
  game->Frames(30);
  EXPECT_EQ(order, (std::vector<std::string>{"0 forward", "1 forward", "2 forward", "2 backward", "1 backward",
                                             "0 backward"}));
  for (TweenTrack* t : tracks) EXPECT_EQ(t->GetNode().LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTrackTest, BadStepsAreReportedOnceAndTheRestPlays) {
  Node& n = Rt().MakeNode("card");
  auto& track = n.Attach<TweenTrack>();
  TweenStep unknown, wrongSize, good;
  unknown.property = "glitter";
  unknown.to = 1.0f;
  unknown.duration = 0.1f;
  wrongSize.property = "scale";
  wrongSize.to = 2.0f;
  wrongSize.duration = 0.1f;  // broken steps keep their time on the track
  good.property = "localPosition";
  good.to = Vec3{3, 0, 0};
  good.duration = 0.25f;
  track.steps = {unknown, wrongSize, good};
  int stepsReported = 0, done = 0;
  track.stepDone.Connect([&](int) { ++stepsReported; });
  track.doneForward.Connect([&] { ++done; });
  ExpectError("step 0 ('glitter'): no such tween property");
  ExpectError("step 1 ('scale'): 'to' needs 3 numbers");

  track.PlayForward();
  // 0.1 + 0.1 + 0.25 s make 27 frames, broken steps included, so the track is done within 30.
  game->Frames(30);
  EXPECT_EQ(n.LocalPosition(), (Vec3{3, 0, 0}));
  EXPECT_EQ(stepsReported, 3);  // a broken step still reports, so chains go on
  EXPECT_EQ(done, 1);
  // Rewind puts the start value back at once and, as the check after five more frames shows, does
  // not report the forward end again.
  track.Rewind();
  EXPECT_EQ(n.LocalPosition(), (Vec3{0, 0, 0}));
  game->Frames(5);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTrackTest, AnAutoPlayedTrackDiscardsItsNodeWhenDone) {
  // A Ref turns false when its node is gone, which a plain pointer could not show; the track ends
  // at about frame 16, between the two checks.
  Engine::Ref<Node> rise = Rt().Spawn("Tween/Rise");
  ASSERT_TRUE(rise);
  game->Frames(10);
  ASSERT_TRUE(rise);
  EXPECT_GT(rise->LocalPosition().y, 0);
  game->Frames(10);  // first frame at 1, then 0.25 s
  EXPECT_FALSE(rise);
}

}  // namespace

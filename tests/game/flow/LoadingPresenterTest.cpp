// The loading transition: closing (scale to 0, quartic out) blocks touches and runs its action
// at the end; opening (scale to 150, exponential in) lets touches through, runs its action and
// hides both images; a new transition finishes the running one first.
#include "game/flow/LoadingPresenter.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "game/flow/Loading.h"

namespace {

class LoadingPresenterTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Engine::Node& node = Rt().MakeNode("LoadingCanvas");
    Engine::Node& bg = Rt().MakeNode("Cover", &node);
    background = &bg.Attach<Engine::UiImage>();
    Engine::Node& iris = Rt().MakeNode("Iris", &node);
    image = &iris.Attach<Engine::UiImage>();
    iris.SetLocalScale({150, 150, 150});
    loading = &node.Attach<Loading>();
    loading->bgImage = background;
    loading->loadingImage = image;
    loading->SetLoadingActive(false);
    game->Frames(1);
  }
  float Scale() const { return image->GetNode().LocalScale().x; }
  bool Shown() const { return image->GetNode().OnSelf() && background->GetNode().OnSelf(); }
  bool Hidden() const { return !image->GetNode().OnSelf() && !background->GetNode().OnSelf(); }

  Engine::UiImage* background = nullptr;
  Engine::UiImage* image = nullptr;
  Loading* loading = nullptr;
};

TEST_F(LoadingPresenterTest, ClosesThenOpens) {
  EXPECT_TRUE(Hidden());
  int closed = 0, opened = 0;
  loading->ShowLoading(2, [&] { ++closed; });
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(image->catchesPointer);
  game->Seconds(1);
  EXPECT_NEAR(Scale(), 150 * 0.0625, 0.3);  // quartic out: 1/16 of the way left at half time
  EXPECT_EQ(closed, 0);
  game->Seconds(1.05);
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Shown());
  loading->HideLoading(2, [&] {
    ++opened;
    EXPECT_TRUE(Shown());  // hidden after the action
  });
  EXPECT_FALSE(image->catchesPointer);
  game->Seconds(1);
  EXPECT_NEAR(Scale(), 150.0 / 32, 0.3);  // exponential in: 2^-5 of the way at half time
  game->Seconds(1.05);
  EXPECT_FLOAT_EQ(Scale(), 150);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(closed, 1);
}

TEST_F(LoadingPresenterTest, ANewTransitionFinishesTheRunningOne) {
  int closed = 0, opened = 0;
  loading->ShowLoading(2, [&] { ++closed; });
  game->Seconds(0.5);
  loading->HideLoading(1, [&] { ++opened; });
  EXPECT_EQ(closed, 1);  // the level is still built behind it
  EXPECT_TRUE(Shown());
  game->Seconds(1.1);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Hidden());
  loading->ShowLoading(0);  // no action
  game->Frames(2);
  EXPECT_FLOAT_EQ(Scale(), 0);
}

TEST_F(LoadingPresenterTest, WithoutAnImageTheActionStillRuns) {
  Restart({});
  Loading& bare = Rt().MakeNode("Bare").Attach<Loading>();
  game->Frames(1);
  EXPECT_EQ(bare.LoadingImage(), nullptr);
  int ran = 0;
  bare.ShowLoading(2, [&] { ++ran; });
  bare.HideLoading(2, [&] { ++ran; });
  EXPECT_EQ(ran, 2);
  ExpectError("no loading image", 2);
}

TEST_F(LoadingPresenterTest, TheImageIsTheFirstBelowWhenNotSet) {
  Restart({});
  Engine::Node& node = Rt().MakeNode("LoadingCanvas");
  Engine::Node& first = Rt().MakeNode("Transition", &node);
  first.SetOn(false);
  Engine::UiImage& transition = first.Attach<Engine::UiImage>();
  Rt().MakeNode("Other", &node).Attach<Engine::UiImage>();
  Loading& found = node.Attach<Loading>();
  game->Frames(1);
  EXPECT_EQ(found.LoadingImage(), &transition);
  EXPECT_FALSE(transition.catchesPointer);  // touches go through while it is open
}

}  // namespace

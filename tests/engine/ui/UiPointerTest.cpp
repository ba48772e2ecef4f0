// The interface's hit test, and what the pointer pass does with it: the pointer over the
// interface, presses (also at time scale 0), non-interactive buttons, groups letting the
// pointer through, surface order, scrolling.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiScroller.h"

namespace {

using Engine::Node;
using Engine::Vec2;

// A surface at 1080x1920 with a button in the middle and, above it, a transparent blocker.
class UiPointerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UiTest::InstallSystems(Rt());
    canvas = &UiTest::Surface(Rt());
    button = &UiTest::Element(Rt(), *canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {400, 150});
    button->Attach<Engine::UiImage>();
    auto& b = button->Attach<Engine::UiButton>();
    b.AddPress([this] { ++presses; });
  }
  Engine::Ui& ui() { return Engine::Ui::Of(Rt()); }
  Engine::UiButton& Button() { return *button->Get<Engine::UiButton>(); }
  // The move takes effect when a frame processes input, so PointerOverUi is up to date after this
  // returns. HitTest takes its point directly and needs no such step.
  void Point(Vec2 at) {
    Engine::Input::Of(Rt()).Inject(Engine::InputEvent::Move(at));
    game->Frames(1);
  }

  Node* canvas = nullptr;
  Node* button = nullptr;
  int presses = 0;
  // The button is anchored at (540, 960) and moved down by 300. It covers x 340 to 740 and y 585
  // to 735, so the corner point is well clear of it.
  const Vec2 buttonCentre{540, 660};
  const Vec2 emptyCorner{30, 1890};
};

TEST_F(UiPointerTest, PointerOverUiFollowsCatchingNotAlpha) {
  struct Case {
    const char* name;
    bool blockerCatches;
    Vec2 at;
    bool over;
  };
  // The blocker's alpha is 0 throughout, so catchesPointer alone decides whether it is hit. In the
  // second case the pointer is over the interface because of the button underneath.
  const Case cases[] = {{"transparent, not catching, empty corner", false, {30, 1890}, false},
                        {"transparent, not catching, on the button", false, {540, 660}, true},
                        {"transparent and catching, empty corner", true, {30, 1890}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& blocker = UiTest::Blocker(Rt(), *canvas, c.blockerCatches);
    Point(c.at);
    EXPECT_EQ(ui().PointerOverUi(), c.over);
    // Both sides are booleans: the blocker is the hit exactly when it catches.
    EXPECT_EQ(ui().HitTest(c.at) == &blocker.GetNode(), c.blockerCatches);
    blocker.GetNode().Discard();
    game->Frames(1);
  }
}

TEST_F(UiPointerTest, ABlockerOverTheButtonTakesThePressUnlessItsGroupLetsThePointerThrough) {
  auto& blocker = UiTest::Blocker(Rt(), *canvas, true);
  // True here does not mean the press arrived, since the blocker takes it and the count stays 0.
  ASSERT_TRUE(Engine::PressButton(Rt(), "Canvas/Button"));
  game->Frames(2);
  EXPECT_EQ(presses, 0);

  // The image itself still catches the pointer; its group overrides that.
  auto& group = blocker.GetNode().Attach<Engine::UiGroup>();
  group.blocksPointer = false;
  Point(emptyCorner);
  EXPECT_FALSE(ui().PointerOverUi());
  Engine::PressButton(Rt(), "Canvas/Button");
  game->Frames(2);
  EXPECT_EQ(presses, 1);
}

TEST_F(UiPointerTest, PressesRunAtTimeScaleZeroOncePerClick) {
  // Game time stands still, yet frames go on handling input.
  Rt().GetClock().SetTimeScale(0);
  ASSERT_TRUE(Engine::PressButton(Rt(), "Canvas/Button"));
  game->Frames(1);
  EXPECT_EQ(presses, 0);  // down only
  game->Frames(1);
  EXPECT_EQ(presses, 1);  // up over the same button
  game->Frames(5);
  EXPECT_EQ(presses, 1);
}

TEST_F(UiPointerTest, NonInteractiveButtonsIgnorePressesButStillTakeThePointer) {
  struct Case {
    const char* name;
    bool buttonInteractive;
    bool groupInteractive;
    int presses;
  };
  const Case cases[] = {{"interactive", true, true, 1}, {"button off", false, true, 0}, {"group off", true, false, 0}};
  // The group sits on the canvas, so its flag has to reach down to the button.
  auto& group = canvas->Attach<Engine::UiGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presses = 0;
    Button().interactive = c.buttonInteractive;
    group.interactive = c.groupInteractive;
    Engine::PressButton(Rt(), "Canvas/Button");
    game->Frames(2);
    EXPECT_EQ(presses, c.presses);
    // A button that ignores presses still covers what lies behind it.
    EXPECT_TRUE(ui().PointerOverUi());
  }
}

TEST_F(UiPointerTest, ReleasingOffTheButtonOrRemovingTheListenerPressesNothing) {
  Engine::Input& input = Engine::Input::Of(Rt());
  // Down comes first, the move a frame later and the release a frame after that, so the pointer
  // has left the button by the time it goes up.
  input.Inject(Engine::InputEvent::Down(buttonCentre));
  input.InjectAfter(1, Engine::InputEvent::Move(emptyCorner));
  input.InjectAfter(2, Engine::InputEvent::Up(emptyCorner));
  game->Frames(3);
  EXPECT_EQ(presses, 0);

  // This drops the fixture's own listener too, which is why presses is still 0 at the end.
  Button().ClearPresses();
  int replaced = 0;
  const auto id = Button().AddPress([&] { ++replaced; });
  Engine::PressButton(Rt(), "Canvas/Button");
  game->Frames(2);
  EXPECT_EQ(replaced, 1);
  Button().RemovePress(id);
  Engine::PressButton(Rt(), "Canvas/Button");
  game->Frames(2);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(presses, 0);
}

TEST_F(UiPointerTest, HigherSurfaceOrderIsOnTopAndADisabledSurfaceIsGone) {
  Node& popup = UiTest::Surface(Rt(), "Popup", 5);
  auto& cover = UiTest::Blocker(Rt(), popup, true);
  Node& below = UiTest::Surface(Rt(), "Below", -1);
  UiTest::Blocker(Rt(), below, true);
  EXPECT_EQ(ui().HitTest(buttonCentre), &cover.GetNode());
  popup.Get<Engine::UiSurface>()->SetEnabled(false);
  // With the popup disabled, the canvas at order 0 lies above Below at -1, so the button is hit
  // before Below's full-screen blocker.
  EXPECT_EQ(ui().HitTest(buttonCentre), button);
  // The canvas has nothing in this corner, so the hit falls through to the blocker under Below.
  EXPECT_EQ(ui().HitTest(emptyCorner)->Parent(), &below);
}

// A drag inside a scroller moves its bar and cancels the press of the button it began on.
TEST_F(UiPointerTest, DragInsideAScrollerScrollsInsteadOfPressing) {
  Node& view = UiTest::Element(Rt(), *canvas, "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 400});
  view.Attach<Engine::UiImage>();
  Node& content = UiTest::Element(Rt(), view, "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {3240, 400});
  Node& card = UiTest::Element(Rt(), content, "Card", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 400});
  card.Attach<Engine::UiImage>();
  int cardPresses = 0;
  card.Attach<Engine::UiButton>().AddPress([&] { ++cardPresses; });
  Node& barNode = UiTest::Element(Rt(), *canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 400}, {0, 40});
  barNode.Attach<Engine::UiImage>();
  auto& bar = barNode.Attach<Engine::UiScrollBar>();
  auto& scroller = view.Attach<Engine::UiScroller>();
  scroller.content = content.Get<Engine::UiBox>();
  scroller.bar = &bar;

  // The drag ends at x = -930, beyond the screen's edge, and still has to count in full.
  Engine::DragScreen(Rt(), {150, 200}, {150 - 1080, 200}, 4);  // from the card, one window width to the left
  game->Frames(3);
  // The drag is still going after three frames and has ended by the sixth.
  EXPECT_TRUE(scroller.Held());
  game->Frames(3);
  EXPECT_FALSE(scroller.Held());
  // Content of 3240 in a window of 1080 leaves 2160 to scroll, and a drag of 1080 is half of that.
  EXPECT_NEAR(bar.Value(), 0.5f, 1e-4);
  EXPECT_NEAR(content.Get<Engine::UiBox>()->anchored.x, -1080, 1e-2);
  // The card moved along with the pointer and now spans x -1080 to -780, so the release at -930 is
  // still within it. It is the scrolling that must cancel the press, not a release elsewhere.
  EXPECT_EQ(cardPresses, 0);

  // Scrolling back, with a frame to apply it, returns the card to the window so that it can be
  // pressed.
  bar.SetValue(0);
  game->Frames(1);
  Engine::PressButton(card);
  game->Frames(2);
  EXPECT_EQ(cardPresses, 1);
}

}  // namespace

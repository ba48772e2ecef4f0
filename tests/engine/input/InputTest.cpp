// Input: what one frame sees of the pointer and the keys, button presses by node path, and
// pointer events routed to a world shape (through a stand-in for the physics' picker)
// only when the pointer is not over the interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/view/View.h"

namespace {

using Engine::InputEvent;
using Engine::Key;
using Engine::Node;
using Engine::PointerPhase;
using Engine::Vec2;

// Drives the input module with injected events and simulated frames, then checks what a frame sees
// and who receives it. Events go in first, a frame runs, and only then is the state read. Buttons
// are pressed by node path through the interface, while world shapes are reached through a picker
// that the test supplies. Screen positions count y upward from the bottom edge.
class InputTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Engine::View::Of(Rt());
    Engine::Input::Of(Rt());
    Engine::Ui::Of(Rt());
  }
  Engine::Input& input() { return Engine::Input::Of(Rt()); }
};

TEST_F(InputTest, PressedNowAndReleasedNowLastOneFrame) {
  input().Inject(InputEvent::KeyDown(Key::A));
  input().Inject(InputEvent::Down({100, 200}));
  game->Frames(1);
  EXPECT_TRUE(input().KeyPressedNow(Key::A));
  EXPECT_TRUE(input().KeyHeld(Key::A));
  EXPECT_FALSE(input().KeyHeld(Key::D));
  EXPECT_TRUE(input().Pointer().pressedNow);
  EXPECT_TRUE(input().Pointer().held);
  game->Frames(1);
  EXPECT_FALSE(input().KeyPressedNow(Key::A));
  EXPECT_TRUE(input().KeyHeld(Key::A));
  EXPECT_FALSE(input().Pointer().pressedNow);
  input().Inject(InputEvent::KeyUp(Key::A));
  input().Inject(InputEvent::Move({130, 160}));
  game->Frames(1);
  EXPECT_TRUE(input().KeyReleasedNow(Key::A));
  // Movement since the previous frame: 130 - 100 = 30 and 160 - 200 = -40. The press position,
  // checked next, stays where the pointer went down.
  EXPECT_EQ(input().Pointer().delta, (Vec2{30, -40}));
  EXPECT_EQ(input().Pointer().downScreen, (Vec2{100, 200}));
  input().Inject(InputEvent::Up({130, 160}));
  game->Frames(1);
  EXPECT_TRUE(input().Pointer().releasedNow);
  EXPECT_FALSE(input().Pointer().held);
  // The release came at the point of the last move, so this frame has no movement.
  EXPECT_EQ(input().Pointer().delta, (Vec2{0, 0}));
  game->Frames(1);
  EXPECT_FALSE(input().Pointer().releasedNow);
  EXPECT_FALSE(input().KeyReleasedNow(Key::A));
}

TEST_F(InputTest, PressButtonByNodePathPressesExactlyOnce) {
  Node& canvas = Rt().MakeNode("Canvas");
  canvas.Attach<Engine::UiSurface>();
  Node& panel = Rt().MakeNode("Panel", &canvas);
  panel.Attach<Engine::UiBox>().Fill();
  Node& button = Rt().MakeNode("Button", &panel);
  auto& box = button.Attach<Engine::UiBox>();
  // Anchor and pivot both at (1, 0) put the box in the bottom right corner of the panel, which
  // fills the canvas.
  box.anchorMin = box.anchorMax = {1, 0};
  box.pivot = {1, 0};
  box.size = {200, 80};
  button.Attach<Engine::UiImage>();
  int presses = 0;
  button.Attach<Engine::UiButton>().AddPress([&] { ++presses; });

  ASSERT_TRUE(Engine::PressButton(Rt(), "Canvas/Panel/Button"));
  // More frames than one press needs, so that a second, unwanted press would show in the count.
  game->Frames(10);
  EXPECT_EQ(presses, 1);
  // The press lands on the button's centre: with a right edge at 1080, that is 1080 - 200 / 2 =
  // 980 across and 80 / 2 = 40 up.
  EXPECT_EQ(input().Pointer().screen, (Vec2{980, 40}));

  ExpectError("PressButton: no node 'Canvas/Panel/Nothing'", 1);
  EXPECT_FALSE(Engine::PressButton(Rt(), "Canvas/Panel/Nothing"));
}

// The physics' picker stand-in: the cube covers the screen's lower half.
struct Recorder : Engine::Attachment {
  std::vector<std::string> events;
  void OnPointer(PointerPhase phase, const Engine::PointerEvent& e) override {
    // Indexed by the phase's number, so the order here must match that of PointerPhase.
    const char* names[] = {"down", "drag", "up"};
    events.push_back(std::string(names[static_cast<int>(phase)]) + (e.worldPoint ? "@hit" : ""));
  }
};

TEST_F(InputTest, PointerOnAShapeGoesDownDragsAndComesUpUnlessTheInterfaceTakesIt) {
  Node& cameraNode = Rt().MakeNode("Camera");
  cameraNode.Attach<Engine::ViewCamera>();
  Node& cube = Rt().MakeNode("Cube");
  auto& recorder = cube.Attach<Recorder>();
  const auto* camera = Engine::View::Of(Rt()).MainCamera();
  // Points along a camera ray project to the same screen position, so the ray's end is enough to
  // tell the height on screen. Above 960 the picker reports no shape; otherwise it reports the
  // cube at distance 5.
  input().SetShapePicker([&](const Engine::CameraRay& ray, Engine::LayerMask) -> std::optional<Engine::ShapePick> {
    const Engine::Vec3 s = camera->WorldToScreen(ray.End());
    if (s.y > 960) return std::nullopt;
    return Engine::ShapePick{&cube, nullptr, ray.At(5), 5};
  });
  Node& canvas = Rt().MakeNode("Canvas");
  canvas.Attach<Engine::UiSurface>();
  canvas.Attach<Engine::UiBox>().Fill();
  auto& overlay = canvas.Attach<Engine::UiImage>();  // full screen, transparent
  overlay.color.a = 0;

  struct Case {
    const char* name;
    bool overlayCatches;
    std::vector<std::string> events;
  };
  // Only the press at y 400 meets the shape and carries a world point. The drags and the release
  // happen above 960, where the picker finds nothing, yet they still go to the cube that took the
  // press.
  const Case cases[] = {{"overlay not catching: the tap reaches the cube", false, {"down@hit", "drag", "drag", "up"}},
                        {"overlay catching: the cube gets nothing", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The overlay's alpha stays 0 in both cases, so this flag alone decides whether it takes the
    // pointer.
    overlay.catchesPointer = c.overlayCatches;
    recorder.events.clear();
    // down on the cube, off it to the top of the screen, released there
    Engine::DragScreen(Rt(), {540, 400}, {540, 1800}, 2);
    game->Frames(4);
    EXPECT_EQ(recorder.events, c.events);
    // A capture left over from one case would carry into the next, since both share the same
    // runtime.
    EXPECT_EQ(input().PointerCapture(), nullptr);
  }
}

}  // namespace

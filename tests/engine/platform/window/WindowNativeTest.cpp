// An offscreen window with a real GL ES 3.0 context (SDL's offscreen driver, no display):
// the renderer draws a frame into it and reads it back at the surface's size, and the
// window loop turns queued SDL events into pointer input and application events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/input/Input.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowLoop.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Renderer.h"

namespace {

class AppEventLog : public Engine::Attachment {
 public:
  std::vector<Engine::AppEvent> heard;

 protected:
  void OnAppEvent(Engine::AppEvent event) override { heard.push_back(event); }
};

class WindowNativeTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Engine::WindowOptions options;
    options.offscreen = true;
    options.size = {180, 320};
    std::string why;
    window = Engine::Window::Open(options, why);
    ASSERT_TRUE(window) << why;
  }
  void TearDown() override {
    renderer.reset();
    RuntimeTest::TearDown();  // the runtime goes before the context it drew with
    window.reset();
  }
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::Renderer> renderer;
};

TEST_F(WindowNativeTest, DrawsAFrameAndReadsItBackAtTheSurfaceSize) {
  EXPECT_TRUE(window->Offscreen());
  EXPECT_EQ(window->DrawableSize(), (Engine::Vec2{180, 320}));
  EXPECT_NE(window->ContextName().find("OpenGL ES 3"), std::string::npos) << window->ContextName();
  renderer = std::make_unique<Engine::Renderer>(Rt());
  ASSERT_TRUE(renderer->Ok());
  game->Frames(1);
  renderer->Draw(window->DrawableSize());
  const Engine::FrameImage frame = renderer->ReadFrame();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(frame.width, 180);
  EXPECT_EQ(frame.height, 320);
  ASSERT_EQ(frame.rgba.size(), 180u * 320u * 4u);
  EXPECT_EQ(frame.rgba[3], 255);  // drawn, opaque
  window->Swap();
}

TEST_F(WindowNativeTest, TheLoopFeedsQueuedEventsToTheGame) {
  auto& log = Rt().MakeNode("Listener").Attach<AppEventLog>();
  renderer = std::make_unique<Engine::Renderer>(Rt());
  Engine::WindowLoop loop(*window, Rt(), *renderer);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 90;  // the middle of a 180x320 window
  press.button.y = 160;
  SDL_PushEvent(&press);
  ASSERT_TRUE(loop.Step());
  const auto& pointer = Engine::Input::Of(Rt()).Pointer();
  EXPECT_TRUE(pointer.pressedNow);
  EXPECT_EQ(pointer.screen, (Engine::Vec2{540, 960}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(loop.Step());
  EXPECT_FALSE(loop.Step());  // stays quit
  EXPECT_EQ(log.heard, (std::vector<Engine::AppEvent>{Engine::AppEvent::Quit}));
  EXPECT_EQ(loop.Summary().frames, 2u);
  EXPECT_EQ(loop.Summary().drawn, 1u);
}

}  // namespace

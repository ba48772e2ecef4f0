// A button handler: its node's button calls OnClick once wired at the first run, stops once
// the handler is gone, and a handler without a button says so.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "game/ui/BaseButtonHandler.h"

namespace {

class CountingHandler : public UI::Presenter::Base::BaseButtonHandler {
 public:
  void OnClick() override { ++clicks; }
  int clicks = 0;
};

class BaseButtonHandlerTest : public Testing::RuntimeTest {};

TEST_F(BaseButtonHandlerTest, ThePressCallsOnClickFromTheFirstRunUntilTheHandlerGoes) {
  Engine::Node& node = Rt().MakeNode("Button");
  auto& button = node.Attach<Engine::UiButton>();
  auto& handler = node.Attach<CountingHandler>();
  EXPECT_EQ(handler.Button(), &button);
  game->Frames(1);
  button.Press();
  button.Press();
  EXPECT_EQ(handler.clicks, 2);
  handler.Remove();
  game->Frames(1);
  EXPECT_EQ(button.PressListenerCount(), 0u);
}

TEST_F(BaseButtonHandlerTest, AHandlerWithoutAButtonIsLogged) {
  Rt().MakeNode("Plain").Attach<CountingHandler>();
  ExpectError("CountingHandler on 'Plain': no UiButton on its node");
  game->Frames(1);
}

}  // namespace

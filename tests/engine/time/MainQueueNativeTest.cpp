// Work posted from another thread runs on the main thread, inside the routine pass.
#include <gtest/gtest.h>

#include <thread>

#include "TestRuntime.h"

namespace {

class MainQueueTest : public Testing::RuntimeTest {};

TEST_F(MainQueueTest, PostedWorkRunsInTheNextRoutinePass) {
  int ran = 0;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) Rt().GetMainQueue().Post([&] { ++ran; });
  });
  worker.join();
  EXPECT_EQ(ran, 0);
  game->Frames(1);
  EXPECT_EQ(ran, 100);
}

TEST_F(MainQueueTest, AFailingPostIsLoggedAndTheRestRuns) {
  int ran = 0;
  Rt().GetMainQueue().Post([] { throw std::runtime_error("remote answer was garbage"); });
  Rt().GetMainQueue().Post([&] { ++ran; });
  game->Frames(1);
  EXPECT_EQ(ran, 1);
  ExpectError("remote answer was garbage");
}

}  // namespace

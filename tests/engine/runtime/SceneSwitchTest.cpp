// Scene switches: asynchronous loads, survivors kept across scenes, the rest discarded with
// their hooks; two requests switch twice.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Writes two small scene files into a temporary directory and switches between them to see when a
// load finishes and what is discarded. A request only queues the switch; running a frame carries
// it out. Each scene holds one Resident, whose discard hook raises this shared counter, so the
// count tells how many old scenes have gone.
int gDiscarded = 0;

class Resident : public Engine::Attachment {
 protected:
  void OnDiscarded() override { ++gDiscarded; }
};

class SceneSwitchTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    // The scene files name the attachment as "TestResident", so the name must be registered before
    // a scene is loaded.
    Engine::TypeRegistry::Global().Add<Resident>("TestResident");
    dir.Write("Scenes/Loading.json", R"({"nodes": [{"name": "Splash", "attachments": [{"type": "TestResident"}]}]})");
    dir.Write("Scenes/Prototype.json", R"({"nodes": [{"name": "Grid", "attachments": [{"type": "TestResident"}]},
                                                  {"name": "Camera"}]})");
    game = std::make_unique<Testing::TestRuntime>(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
    // The counter is global and outlives a test, so each one starts again from zero.
    gDiscarded = 0;
  }
  Testing::TempDir dir;
};

TEST_F(SceneSwitchTest, ALoadCompletesInALaterFrameAndKeepsSurvivors) {
  ASSERT_TRUE(Rt().LoadSceneNow("Loading"));
  Engine::Node& hub = Rt().MakeNode("Hub");
  Engine::Node& child = Rt().MakeNode("Child", &hub);
  Engine::Node& kept = Rt().MakeNode("Popups");
  Rt().KeepAcrossScenes(kept);
  Rt().KeepAcrossScenes(child);  // not a root: moved to the root, with a warning
  // Handles are taken before the switch because a plain reference to a discarded node would dangle
  // after it.
  Engine::Ref<Engine::Node> hubRef(&hub), childRef(&child), keptRef(&kept);

  auto load = Rt().LoadScene("Prototype");
  EXPECT_FALSE(load.Done());
  EXPECT_EQ(Rt().CurrentScene(), "Loading");
  game->Frames(1);
  EXPECT_TRUE(load.Done());
  EXPECT_FALSE(load.Failed());
  EXPECT_EQ(Rt().CurrentScene(), "Prototype");
  // The new scene's Grid carries a Resident too, but that one is alive and not counted.
  EXPECT_EQ(gDiscarded, 1);  // the splash, with its hooks
  EXPECT_FALSE(hubRef);
  // The child outlives its former parent only because it was moved to the root before Hub was
  // discarded.
  EXPECT_TRUE(childRef && keptRef);
  EXPECT_EQ(childRef->Parent(), nullptr);
  EXPECT_TRUE(game->Log().Contains("'Hub/Child' is not a root"));
  EXPECT_NE(Rt().Roots().size(), 0u);
}

TEST_F(SceneSwitchTest, TwoRequestsSwitchTwice) {
  auto first = Rt().LoadScene("Prototype");
  auto second = Rt().LoadScene("Prototype");
  // One frame serves one request, even though both name the same scene.
  game->Frames(1);
  EXPECT_TRUE(first.Done());
  EXPECT_FALSE(second.Done());
  game->Frames(1);
  EXPECT_TRUE(second.Done());
  EXPECT_EQ(gDiscarded, 1);  // the first Prototype's grid went with the second switch
  std::vector<Resident*> residents;
  Rt().FindAll(residents);
  EXPECT_EQ(residents.size(), 1u);
}

TEST_F(SceneSwitchTest, AMissingSceneFailsTheLoad) {
  auto load = Rt().LoadScene("Nowhere");
  game->Frames(1);
  EXPECT_TRUE(load.Done());
  // Done means finished, not succeeded, so a caller has to ask Failed as well.
  EXPECT_TRUE(load.Failed());
  ExpectError("Asset scene 'Scenes/Nowhere' not found");
}

}  // namespace

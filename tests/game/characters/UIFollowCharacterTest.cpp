// A label above a character keeps its first offset: it moves with the character, not turning.
#include "game/characters/UIFollowCharacter.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/runtime/Runtime.h"

namespace {

class UIFollowCharacterTest : public Testing::RuntimeTest {};

TEST_F(UIFollowCharacterTest, TheLabelMovesWithItsCharacter) {
  // The second round leaves characterTransform unset, so the label has to fall back to its parent.
  for (bool asChild : {false, true}) {
    SCOPED_TRACE(asChild ? "the parent followed" : "a character set in the scene");
    // Starts each round in a fresh game, without the nodes of the round before.
    Restart({});
    auto& miner = Rt().MakeNode("Miner");
    miner.SetPosition({2, 0, 5});
    auto& label = Rt().MakeNode("Label", asChild ? &miner : nullptr);
    label.SetPosition({2, 1.5f, 5});
    auto& follow = label.Attach<UIFollowCharacter>();
    if (!asChild) follow.characterTransform = &miner;
    game->Frames(1);
    EXPECT_EQ(follow.originalPosition, (Engine::Vec3{2, 1.5f, 5}));
    // The offset is the character's position minus the label's: (2, 0, 5) - (2, 1.5, 5).
    // Subtracting it from the moved character's (3, 0, 7) gives the (3, 1.5, 7) checked below.
    EXPECT_EQ(follow.offset, (Engine::Vec3{0, -1.5f, 0}));

    miner.SetPosition({3, 0, 7});
    miner.SetEuler({0, 90, 0});
    game->Frames(1);
    const Engine::Vec3 now = label.Position();
    EXPECT_NEAR(now.x, 3, 1e-4);
    EXPECT_NEAR(now.y, 1.5f, 1e-4);
    EXPECT_NEAR(now.z, 7, 1e-4);
  }
}

}  // namespace

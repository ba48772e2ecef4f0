// The two adapters from state ids to animation names, and the decorative character's roll.
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/characters/EnumObjectAnimation.h"
#include "game/characters/ObjectAnimation.h"
#include "game/characters/ObjectPresenter.h"

namespace {

// Checks which animation name reaches the event source on a character's model, and which warnings
// go with it. A test builds a character with one of the adapters, calls the adapter or lets the
// presenter act, then reads animName from the source. The tests share the source pointer, which
// MakeCharacter sets.
class ObjectAnimationTest : public Testing::RuntimeTest {
 protected:
  // A character node with a model child carrying the event source (no player: names only).
  template <class Adapter>
  Adapter& MakeCharacter() {
    auto& character = Rt().MakeNode("Character");
    // The pointer is replaced on each call, so after a Restart it must not be read until a new
    // character has been made.
    source = &Rt().MakeNode("Model", &character).Attach<AnimationCharacterFarmeByFarme>();
    return character.Attach<Adapter>();
  }
  // Flushes the log first so that warnings still waiting in it are counted.
  int Warnings(const std::string& part) {
    Rt().GetLog().Flush();
    int n = 0;
    for (const auto& line : game->Log().Expanded())
      n += line.level == Engine::LogLevel::Warning && line.text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  AnimationCharacterFarmeByFarme* source = nullptr;
};

TEST_F(ObjectAnimationTest, SoldierIdsPickTheFixedNames) {
  auto& adapter = MakeCharacter<ObjectAnimation>();
  // The position in the array is the state id; ids 5, 7 and 10 share Idle, and 1 and 4 share Move.
  const char* names[] = {"JumpAppear", "Move", "Attack", "Lose", "Move", "Idle",
                         "Win",        "Idle", "Upgrade", "Shoot", "Idle"};
  for (int id = 0; id < 11; ++id) {
    adapter.ChangeAnimation(id, true);
    EXPECT_EQ(source->animName, names[id]) << id;
  }
  // The nearest ids outside 0 to 10 on either side. Two ids with two calls each give the four
  // warnings counted below.
  for (int id : {-1, 11}) {
    adapter.ChangeAnimation(id, true);
    adapter.RunAnimation(id, true);
    EXPECT_EQ(source->animName, "Idle") << id;  // left as it was
  }
  EXPECT_EQ(Warnings("no animation for state"), 4);

  adapter.GetNode().SetLocalPosition({1, 2, 3});
  adapter.RunAnimation(2, true);
  EXPECT_EQ(source->animName, "Attack");
  // RunAnimation also sets the local height to 0 and keeps x and z.
  EXPECT_EQ(adapter.GetNode().LocalPosition(), (Engine::Vec3{1, 0, 3}));
}

TEST_F(ObjectAnimationTest, StateIdsPlayTheStateNames) {
  auto& adapter = MakeCharacter<EnumObjectAnimation>();
  struct Case {
    ObjectState state;
    std::string name;
  };
  for (const Case& c : {Case{ObjectState::Attack, "Attack"}, Case{ObjectState::MoveBackMiner, "MoveBackMiner"},
                        Case{static_cast<ObjectState>(42), "42"}}) {
    adapter.ChangeAnimation(c.state, true);
    EXPECT_EQ(source->animName, c.name);
    EXPECT_EQ(Warnings("Change anim : " + c.name), 1);
  }
  EXPECT_EQ(Warnings("ObjectState 42 has no name"), 1);

  adapter.GetNode().SetLocalPosition({1, 2, 3});
  adapter.RunAnimation(ObjectState::Idle, true);
  EXPECT_EQ(source->animName, "Idle");
  // RunAnimation sets the name without the change line that ChangeAnimation logs.
  EXPECT_EQ(Warnings("Change anim : Idle"), 0);
  EXPECT_EQ(adapter.GetNode().LocalPosition(), (Engine::Vec3{1, 0, 3}));
}

TEST_F(ObjectAnimationTest, DecorativeCharacterWalksOnARollBelowSix) {
  int walked = 0;
  int jumped = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Restart(Testing::TestRuntimeOptions::WithSeed(seed));
    // The generator is copied, so drawing here does not advance the runtime's own and the
    // presenter gets the same number.
    Engine::Rng roll = Rt().GetRng();  // the draw the presenter will make
    const bool walks = roll.IntIn(0, 10) < ObjectPresenter::kMoveBelow;
    auto& adapter = MakeCharacter<ObjectAnimation>();
    adapter.GetNode().Attach<ObjectPresenter>();
    game->Frames(1);
    EXPECT_EQ(source->animName, walks ? "Move" : "JumpAppear") << seed;
    (walks ? walked : jumped)++;
  }
  // Both outcomes must occur among the twelve seeds, or the loop would have checked only one
  // branch.
  EXPECT_GT(walked, 0);
  EXPECT_GT(jumped, 0);
}

}  // namespace

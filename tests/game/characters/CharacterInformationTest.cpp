// The character registry: one live character per id, refused duplicates, copies that do not
// register, and entries that go with their character.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "game/characters/CharacterInformation.h"

namespace {

class CharacterInformationTest : public Testing::RuntimeTest {
 protected:
  CharacterInformation& Make(const char* name) { return Rt().MakeNode(name).Attach<CharacterInformation>(); }
};

TEST_F(CharacterInformationTest, OneLiveCharacterPerId) {
  ExpectError("the id 'm1' is already registered by 'First'; refused");
  auto& first = Make("First");
  auto& second = Make("Second");
  EXPECT_TRUE(first.Initialize("m1", 1, {{"Pickaxe", 1}}));
  EXPECT_FALSE(second.Initialize("m1", 4, {}));
  EXPECT_EQ(CharacterInformation::Find("m1"), &first);
  EXPECT_EQ(second.level, 4);  // its fields are still set
  EXPECT_TRUE(first.Initialize("m1", 2, {}));  // registering itself again is fine
  EXPECT_EQ(first.level, 2);
  EXPECT_EQ(CharacterInformation::Find("nobody"), nullptr);
}

TEST_F(CharacterInformationTest, ACopyTakesTheFieldsWithoutRegistering) {
  auto& original = Make("Original");
  original.Initialize("m1", 3, {{"Pickaxe", 1}});
  auto& copy = Make("Copy");
  copy.Initialize(original);
  EXPECT_EQ(copy.id, "m1");
  EXPECT_EQ(copy.level, 3);
  ASSERT_EQ(copy.itemsEquip.size(), 1u);
  EXPECT_EQ(copy.itemsEquip[0].id, "Pickaxe");
  EXPECT_EQ(CharacterInformation::Find("m1"), &original);
  // the copy going away leaves the original's entry alone
  copy.GetNode().Discard();
  game->Frames(1);
  EXPECT_EQ(CharacterInformation::Find("m1"), &original);
}

TEST_F(CharacterInformationTest, AnEntryGoesWithItsCharacter) {
  auto& a = Make("A");
  auto& b = Make("B");
  a.Initialize("a", 1, {});
  b.Initialize("b", 1, {});
  game->Frames(1);
  a.GetNode().Discard();
  EXPECT_EQ(CharacterInformation::Find("a"), &a);  // until the end of the frame
  game->Frames(1);
  EXPECT_EQ(CharacterInformation::Find("a"), nullptr);
  EXPECT_EQ(CharacterInformation::CharacterList.count("a"), 0u);
  EXPECT_EQ(CharacterInformation::All(), (std::vector<CharacterInformation*>{&b}));
  // a new character may take the freed id
  auto& again = Make("Again");
  EXPECT_TRUE(again.Initialize("a", 1, {}));
}

}  // namespace

// The object factory: which template each creation form reads, where the object lands, the
// fighter turn, copies of live objects and of a component's object, and missing templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestRuntime.h"
#include "engine/scene/TypeRegistry.h"
#include "game/map/CreateController.h"
#include "game/map/SceneryTypes.h"

namespace {

using Engine::Node;
using Engine::Quat;
using Engine::Vec3;

// Stands in for the merge card the roster builds on the item-merge template.
class SceneryItemProbe : public Engine::Attachment {};

// A component with a field, to see that a copy carries its fields.
class SceneryCounter : public Engine::Attachment {
 public:
  int count = 0;
  ENGINE_FIELDS(count)
};

// Compares axis by axis with a small tolerance, as positions worked out through parents are floats
// and need not match exactly.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Each test works on one factory and one parent, both made in SetUp. The parent stands away from
// the origin, so a world position alone tells whether an object was placed under it or at the top
// level.
class CreateControllerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    // The types are registered before any template is built, so that components named in the
    // Scenery templates can be created. The registry is global and is not emptied by the Restart
    // below.
    RegisterSceneryTypes(Engine::TypeRegistry::Global());
    Engine::TypeRegistry::Global().Add<SceneryItemProbe>("SceneryItemProbe");
    Engine::TypeRegistry::Global().Add<SceneryCounter>("SceneryCounter");
    // Restart replaces the runtime, so the factory and the parent must be made after it; nodes
    // made earlier would belong to the old one.
    Restart(Testing::TestRuntimeOptions::WithAssets(Testing::FixtureAssets() / "Scenery"));
    create = &Rt().MakeNode("Create").Attach<CreateController>();
    parent = &Rt().MakeNode("Parent");
    parent->SetPosition({10, 0, 0});
  }

  CreateController* create = nullptr;
  Node* parent = nullptr;
};

TEST_F(CreateControllerTest, EachFormReadsItsFolderAndPlacesTheObject) {
  const Vec3 at{1, 2, 3};
  const Quat turned = Quat::FromEuler({0, 90, 0});
  struct Case {
    const char* form;
    std::function<Node*()> make;
    const char* name;  // the template's top node, "(copy)" added
    bool underParent;
    Vec3 position;  // world
  };
  // Forms that take a position override the template's own; forms that take just a parent keep it
  // as the local position. The Gold template sits at (0, 1, 0), which gives (10, 1, 0) under the
  // parent at x 10 and stays (0, 1, 0) without one.
  const Case cases[] = {
      {"CreateCubeObj", [&] { return create->CreateCubeObj("Dirt", at, turned); }, "CubeDirt", false, at},
      {"CreateResourceObj(id)", [&] { return create->CreateResourceObj("Gold", at, turned); }, "ResourceGold", false,
       at},
      {"CreateResourceObj(path, parent)",
       [&] { return create->CreateResourceObj("Prefabs/Resource/Gold", parent); },
       "ResourceGold",
       true,
       {10, 1, 0}},
      {"CreateResourceObj(path, none)",
       [&] { return create->CreateResourceObj("Prefabs/Resource/Gold", nullptr); },
       "ResourceGold",
       false,
       {0, 1, 0}},
      {"CreateTemplateObj(id, parent)",
       [&] { return create->CreateTemplateObj("Probe", parent); },
       "TemplateProbe",
       true,
       {10, 2, 0}},
      {"CreateTemplateObj(id, at)", [&] { return create->CreateTemplateObj("Probe", at, turned); }, "TemplateProbe",
       false, at},
      {"CreateObject(path) ignores the parent",
       [&] { return create->CreateObject("Prefabs/Cube/Dirt", at, turned, parent); }, "CubeDirt", false, at},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Node* made = c.make();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), std::string(c.name) + "(copy)");
    // A null parent means the object is at the top level, which is also expected of the form that
    // is handed a parent and ignores it.
    EXPECT_EQ(made->Parent(), c.underParent ? parent : nullptr);
    ExpectNear(made->Position(), c.position);
  }
}

TEST_F(CreateControllerTest, FighterIsTurnedAroundAndKeepsItsPlace) {
  // Neither the 45 degree turn nor the parent passed here has an effect: the fighter ends up at
  // the top level, facing -180 about y.
  Node* fighter = create->CreateObjectFighter("Prefabs/Probe", {4, 0, -2}, Quat::FromEuler({0, 45, 0}), parent);
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->Parent(), nullptr);
  ExpectNear(fighter->Position(), {4, 0, -2});
  // Measured as the angle between the two rotations, since 180 and -180 degrees are the same turn
  // and comparing the numbers could fail.
  EXPECT_LT(Engine::AngleBetween(fighter->Rotation(), Quat::FromEuler({0, -180, 0})), 0.01f);
}

TEST_F(CreateControllerTest, ItemMergeSitsAtZeroUnderItsParentAndAnswersItsCard) {
  SceneryItemProbe* card = create->CreateItemMerge<SceneryItemProbe>(parent);
  ASSERT_NE(card, nullptr);
  // The card is on a child of the template's top node, so the factory has to search below the top,
  // and the test climbs one level to reach the object that was placed.
  Node* top = card->GetNode().Parent();
  EXPECT_EQ(top->Parent(), parent);
  ExpectNear(top->LocalPosition(), Vec3::Zero());
}

TEST_F(CreateControllerTest, CopiesOfLiveObjectsAndOfAComponentsObject) {
  Node& original = Rt().MakeNode("Original", parent);
  original.SetLocalPosition({1, 0, 0});
  original.SetLocalScale({2, 2, 2});
  original.Attach<SceneryCounter>();
  // Two counters on one node, the first left at 0 and the second at 7, so the value in a copy
  // shows which of them was matched.
  auto& second = original.Attach<SceneryCounter>();
  second.count = 7;
  Rt().MakeNode("Child", &original);

  // Given a position, the copy goes to the top level at that world position even though the
  // original has a parent, and its child is copied along.
  Node* moved = create->CreateObject(original, Vec3{0, 0, -5});
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Parent(), nullptr);
  ExpectNear(moved->Position(), {0, 0, -5});
  EXPECT_EQ(moved->ChildCount(), 1);

  Node* holder = &Rt().MakeNode("Holder");
  holder->SetPosition({0, 3, 0});
  // Given a component, the factory copies the whole node that holds it and answers the matching
  // component on the copy. Local position and scale are kept, so under the holder at (0, 3, 0) the
  // copy stands at (1, 3, 0), not at the original's (11, 0, 0).
  SceneryCounter* copy = create->CreateObject(second, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &second);
  EXPECT_EQ(copy->count, 7);  // the counterpart of the component given, not the first of its kind
  EXPECT_EQ(copy->GetNode().Parent(), holder);
  ExpectNear(copy->GetNode().LocalPosition(), {1, 0, 0});
  ExpectNear(copy->GetNode().LocalScale(), {2, 2, 2});

  Node* nodeCopy = create->CreateObject(original, holder);
  ASSERT_NE(nodeCopy, nullptr);
  EXPECT_EQ(nodeCopy->Parent(), holder);
}

// Each failed call answers null and logs one error with the full path it tried, so a caller has to
// check the result before using it.
TEST_F(CreateControllerTest, MissingTemplatesGiveNothingAndNameThePath) {
  EXPECT_EQ(create->CreateCubeObj("TNT", {}, {}), nullptr);
  ExpectError("CreateCubeObj: no template at 'Prefabs/Cube/TNT'");
  // An empty id is not treated specially: the path is then the folder alone, and the lookup fails
  // like any other.
  EXPECT_EQ(create->CreateResourceObj("", {}, {}), nullptr);
  ExpectError("no template at 'Prefabs/Resource/'");
  EXPECT_EQ(create->CreateObject("Prefabs/Nowhere", {}, {}, nullptr), nullptr);
  ExpectError("CreateObject: no template at 'Prefabs/Nowhere'");
  EXPECT_EQ(create->CreateTemplateObj("Nowhere", parent), nullptr);
  ExpectError("CreateTemplateObj: no template at 'Prefabs/Nowhere'");
  // A failed creation must not leave an empty node behind under the parent it was given.
  EXPECT_EQ(parent->ChildCount(), 0);
  // a template without the merge card still answers nothing
  EXPECT_EQ(create->CreateItemMerge<SceneryCounter>(parent), nullptr);
  ExpectError("'Prefabs/UI/ItemMerge' has no SceneryCounter");
}

}  // namespace

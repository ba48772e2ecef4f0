// Item blocks: a plain item block takes its one point and stays; the weapon item block rises,
// grows, loses its collision box and is collected once, announcing the change of the map.
#include <gtest/gtest.h>

#include "engine/physics/BoxShape.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/ObserverKey.h"
#include "game/map/ItemCollectStateManager.h"
#include "game/map/ItemOptionCollectState.h"
#include "game/map/PickupTypes.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;
using Engine::Vec3;
using ResourceStateMachine::ItemCollectStateManager;
using ResourceStateMachine::ItemOptionCollectState;

constexpr int kFps = 60;

class ItemBlockTest : public Testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterPickupTypes(Engine::TypeRegistry::Global());
    MakeHubs();
  }
  // A block as the map builder leaves it: named after its cell, on a grid target.
  Node& MakeBlock(const std::string& cell, const Vec3& at) {
    Node& target = Rt().MakeNode("girdMapTarget");
    target.SetPosition(at);
    Node* block = Rt().Spawn("Pickups/" + cell, {&target, Vec3{0, 0, 0}, std::nullopt, true});
    block->SetName(cell);
    game->Frames(1);  // the first run builds the state
    return *block;
  }
};

TEST_F(ItemBlockTest, APlainItemBlockTakesItsPointAndStaysInPlace) {
  Testing::TopicLog mapChanges{Const::ObserverKey::CHANGE_MAP_STATE_KEY};
  Node& block = MakeBlock("Item_Chest", {0, 1, 0});  // no resource table row: none needed
  auto* item = block.Get<ItemCollectStateManager>();
  ASSERT_EQ(item->GetStateCount(), 1);
  ASSERT_TRUE(item->CanTakeDamage());
  item->TakeDamage(25.9f, true);
  EXPECT_FALSE(item->CanTakeDamage());
  EXPECT_FLOAT_EQ(item->GetCurrentState()->GetHp(), -24);
  game->Frames(kFps);
  EXPECT_TRUE(block.OnSelf());
  EXPECT_EQ(block.LocalScale(), (Vec3{1, 1, 1})) << "the ordinary hit bounce, back to 1";
  EXPECT_EQ(mapChanges.Count(), 0u);
}

TEST_F(ItemBlockTest, TheWeaponBlockRisesGrowsAndIsCollectedOnceAnnouncingTheMapChange) {
  // the weapon bar and the sound controller are absent scene singletons for now
  ExpectError("WeaponItemManager == null", 2);  // the bar shown, the item made
  ExpectError("SoundController == null", 1);
  Testing::TopicLog mapChanges{Const::ObserverKey::CHANGE_MAP_STATE_KEY};
  const Vec3 at{2, 3, -1};
  Node& block = MakeBlock("Item_W_Aka", at);
  auto* weapon = block.Get<ItemOptionCollectState>();
  ASSERT_TRUE(weapon->CanTakeDamage());

  weapon->TakeDamage(1, true);
  EXPECT_FALSE(weapon->CanTakeDamage());
  game->Frames(1);
  EXPECT_EQ(block.Get<Engine::BoxShape>(), nullptr) << "it can no longer be tapped or struck";
  game->Frames(kFps / 2);
  weapon->TakeDamage(1, true);  // a late strike changes nothing
  EXPECT_TRUE(block.OnSelf());
  EXPECT_EQ(mapChanges.Count(), 0u);

  game->Frames(kFps / 2);
  EXPECT_FALSE(block.OnSelf());
  EXPECT_EQ(block.Position(), (at + Vec3{0, ItemOptionCollectState::kRise, 0}));
  EXPECT_EQ(block.LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(config->GetAmountItemType("Item_W_Aka"), 1);
  EXPECT_EQ(mapChanges.Count(), 1u) << "a map whose last block it was can clear";

  weapon->TakeDamage(1, true);
  game->Frames(2 * kFps);
  EXPECT_EQ(config->GetAmountItemType("Item_W_Aka"), 1);
  EXPECT_EQ(mapChanges.Count(), 1u);
}

}  // namespace

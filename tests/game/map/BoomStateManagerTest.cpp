// The bomb block: the first hit lights the fuse and later strikes and taps find nothing to hit;
// a second later it explodes once, hitting the blocks around the spot it rose from with the
// largest block hit points, heard, shown for 2 s and announced once; a bomb in the blast goes
// off a second after the first.
#include "game/map/BoomStateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapLevelWorld.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Shape.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/ITapable.h"
#include "game/map/TargetObject.h"

namespace {

using ResourceStateMachine::BoomStateManager;
using ResourceStateMachine::ResourceStateManager;

class BoomStateManagerTest : public Testing::MapLevelWorld {
 protected:
  void Start(const std::string& map) {
    MakeWorld(Options().File("Data/Map/Map_1_1.tsv", map));
    game->Frames(1);
    LandFlyIn();
    game->Frames(2);
  }
  // The block at grid cell (x, z).
  ResourceStateManager* At(float x, float z) {
    for (auto& block : builder->cubeInMap)
      if (block && block->Position().x == x && block->Position().z == z) return block->Get<ResourceStateManager>();
    return nullptr;
  }
  Engine::Node* Effect() {
    for (Engine::Node* root : Rt().Roots())
      if (root->Name().rfind("Explosion Bomb", 0) == 0) return root;
    return nullptr;
  }
  // Frames of the explosion sound, in order.
  std::vector<uint64_t> ExplosionFrames() {
    std::vector<uint64_t> frames;
    const std::string key = std::string("sound ") + BoomStateManager::kExplosionSound + " @";
    for (const auto& line : Rt().GetTrace().Lines())
      if (line.rfind(key, 0) == 0) frames.push_back(std::stoull(line.substr(key.size())));
    return frames;
  }
  void ClaimStartLines() {
    ExpectError("GamePlayPresenter == null", 2);
    ExpectError("BossTimePresenter == null");
    ExpectError("HeroManager == null");
    ExpectError("TutorialController == null");
  }
};

TEST_F(BoomStateManagerTest, TheFuseStartsOnceAndTheBlastHitsWhatIsAroundOnce) {
  // row 0 from the last cell: iron at x -1, iron at x 1, the bomb at x 2, iron at x 3; row 1 iron behind the bomb
  Start("IronOre\tTNT\tIronOre\tnone\tIronOre\nnone\tIronOre\n");
  auto* bomb = At(2, 0)->GetNode().Get<BoomStateManager>();
  ASSERT_NE(bomb, nullptr);
  auto* column = bomb->GetNode().Parent()->Get<TargetObject>();
  ASSERT_NE(column, nullptr);
  Testing::TopicLog changes(Const::ObserverKey::CHANGE_MAP_STATE_KEY);
  const float startY = bomb->GetNode().Position().y;

  column->TakeDamage(5, true);  // a miner's strike
  EXPECT_TRUE(bomb->Lit());
  EXPECT_FALSE(bomb->CanTakeDamage());
  std::vector<Engine::Shape*> shapes;
  bomb->GetNode().FindAllBelow(shapes, Engine::Inactive::Include);
  for (auto* shape : shapes) EXPECT_TRUE(shape->Removing());
  for (int strike = 0; strike < 3; ++strike) column->TakeDamage(5, true);
  bomb->GetNode().Get<ITapable>()->TapToObject(bomb->GetNode(), bomb->GetNode().Position());
  game->Seconds(0.5);
  EXPECT_FALSE(bomb->Exploded());
  game->Seconds(0.6);
  ASSERT_TRUE(bomb->Exploded());
  EXPECT_FLOAT_EQ(bomb->GetNode().Position().y, startY + BoomStateManager::kRise);
  EXPECT_FALSE(bomb->GetNode().OnSelf());
  EXPECT_EQ(changes.Count(), 1u);
  EXPECT_EQ(ExplosionFrames().size(), 1u);
  // the blast: the largest block hit points on everything within radiusPower of where the bomb stood
  const float blast = DataLoader::Runtime::DataConfigLoader::Instance()->DmgBoomLevel;
  EXPECT_FLOAT_EQ(blast, 40);  // the iron's states
  EXPECT_EQ(At(1, 0)->StateIndex(), 1);
  EXPECT_EQ(At(3, 0)->StateIndex(), 1);
  EXPECT_EQ(At(2, -1)->StateIndex(), 1);
  EXPECT_EQ(At(-1, 0)->StateIndex(), 0);
  EXPECT_FLOAT_EQ(At(-1, 0)->GetCurrentState()->GetHp(), 40);
  // the effect where the bomb was, gone 2 s later
  Engine::Node* effect = Effect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Position(), bomb->GetNode().Position());
  Engine::Ref<Engine::Node> shown(effect);
  game->Seconds(1.8);  // 1.9 s after the explosion
  EXPECT_TRUE(shown);
  game->Seconds(0.2);
  EXPECT_FALSE(shown);
  ClaimStartLines();
  ExpectError("PickaxeEffect == null");      // the tap still counts and shows the swing
  ExpectError("TutorialController == null");  // and passes the tap on
}

TEST_F(BoomStateManagerTest, ABombInTheBlastGoesOffASecondLater) {
  Start("TNT\tTNT\tnone\tnone\tIronOre\n");  // bombs at x 2 and x 3, iron far off
  At(2, 0)->TakeDamage(1, true);
  game->Seconds(3);
  EXPECT_TRUE(At(3, 0)->GetNode().Get<BoomStateManager>()->Exploded());
  const auto frames = ExplosionFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NEAR(static_cast<double>(frames[1] - frames[0]), 60, 2);
  ClaimStartLines();
}

}  // namespace

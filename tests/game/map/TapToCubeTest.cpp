// Taps: a press through the camera hits the block under it once, however long it is held, and
// never through the interface; the handlers after the time-out; a tap on a block that can take
// no more damage; the pickaxe kept in view while the player keeps tapping.
#include "game/map/TapToCube.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <vector>

#include "MapLevelWorld.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiBox.h"
#include "engine/view/View.h"
#include "game/config/GlobalData.h"
#include "game/core/ObjectPool.h"
#include "game/map/ResourceStateManager.h"

namespace {

using DataLoader::Runtime::GlobalData;
using ResourceStateMachine::ResourceStateManager;

class TapToCubeTest : public Testing::MapLevelWorld {
 protected:
  // Row 0 from the last cell: the bomb at x 1, the weapon crate at x 2, dirt at x 3.
  void SetUp() override {
    RuntimeTest::SetUp();
    MakeWorld(Options().File("Data/Map/Map_1_1.tsv", "Dirt\tItem_W_Aka\tTNT\n").Taps());
    game->Frames(1);
    LandFlyIn();
    game->Frames(2);
    ASSERT_EQ(builder->cubeInMap.size(), 3u);
  }
  Engine::Node& Block(const char* name) {
    for (auto& block : builder->cubeInMap)
      if (block->Name() == name) return *block;
    throw std::runtime_error(name);
  }
  float Hp(const char* name) {
    auto* state = Block(name).Get<ResourceStateManager>()->GetCurrentState();
    return state ? state->GetHp() : -1;
  }
  size_t ItemSounds() { return Engine::Audio::Of(Rt()).PlaysOf(TapToCube::kItemSound); }
  void ClaimStartLines() {
    ExpectError("GamePlayPresenter == null", 2);
    ExpectError("BossTimePresenter == null");
    ExpectError("HeroManager == null");
  }
};

TEST_F(TapToCubeTest, APressHitsTheBlockUnderItOnceAndNeverThroughTheInterface) {
  const float hp = Hp("Dirt");
  const int damage = pickaxe->Damage();
  ASSERT_GT(damage, 0);
  ASSERT_TRUE(Engine::TapNode(Rt(), Block("Dirt")));
  game->Frames(3);
  EXPECT_FLOAT_EQ(Hp("Dirt"), hp - static_cast<float>(damage));
  EXPECT_DOUBLE_EQ(GlobalData::totalTapCubeInLevel, 1);
  // held down for half a second: one press, one hit
  const Engine::Vec3 at = Engine::View::Of(Rt()).MainCamera()->WorldToScreen(Block("Dirt").Position());
  auto& input = Engine::Input::Of(Rt());
  input.Inject(Engine::InputEvent::Down({at.x, at.y}));
  game->Frames(30);
  input.Inject(Engine::InputEvent::Up({at.x, at.y}));
  game->Frames(2);
  EXPECT_FLOAT_EQ(Hp("Dirt"), hp - static_cast<float>(2 * damage));
  // an interface element over the block takes the press
  Engine::Node* canvas = Engine::FindNodeByPath(Rt(), "Canvas");
  ASSERT_NE(canvas, nullptr);
  Engine::Node& cover = Rt().MakeNode("Cover", canvas);
  cover.Attach<Engine::UiBox>().Fill();
  cover.Attach<Engine::UiImage>();
  game->Frames(1);
  ASSERT_TRUE(Engine::TapNode(Rt(), Block("Dirt")));
  game->Frames(3);
  EXPECT_FLOAT_EQ(Hp("Dirt"), hp - static_cast<float>(2 * damage));
  EXPECT_DOUBLE_EQ(GlobalData::totalTapCubeInLevel, 2);
  ClaimStartLines();
  ExpectError("TutorialController == null", 3);  // the hint, then a pass per tap
}

struct AfterTimeOutCase {
  const char* block;
  bool itemHandler;  // TapToItem put on the block, instead of the block's own handler
  size_t itemSounds;
};

class TapAfterTimeOutTest : public TapToCubeTest, public ::testing::WithParamInterface<AfterTimeOutCase> {};

TEST_P(TapAfterTimeOutTest, DoesNothingButTheWeaponCratesSound) {
  const auto& c = GetParam();
  Engine::Node& block = Block(c.block);
  ITapable* handler = block.Get<ITapable>();
  if (c.itemHandler) handler = &block.Attach<TapToItem>();
  const float hp = Hp(c.block);
  timer->EndMiningPhaseEarly();
  handler->TapToObject(block, block.Position());
  game->Frames(3);
  EXPECT_FLOAT_EQ(Hp(c.block), hp);
  EXPECT_DOUBLE_EQ(GlobalData::totalTapCubeInLevel, 0);
  EXPECT_FALSE(pickaxe->pickaxe->OnSelf());
  EXPECT_EQ(ItemSounds(), c.itemSounds);
  ClaimStartLines();
  ExpectError("TutorialController == null");
}

INSTANTIATE_TEST_SUITE_P(Handlers, TapAfterTimeOutTest,
                         ::testing::Values(AfterTimeOutCase{"Dirt", false, 0}, AfterTimeOutCase{"Dirt", true, 0},
                                           AfterTimeOutCase{"TNT", false, 0}, AfterTimeOutCase{"Item_W_Aka", false, 1}));

TEST_F(TapToCubeTest, TheItemHandlerDigsThenPlaysTheItemSound) {
  Engine::Node& block = Block("Dirt");
  const float hp = Hp("Dirt");
  block.Attach<TapToItem>().TapToObject(block, block.Position());
  EXPECT_FLOAT_EQ(Hp("Dirt"), hp - static_cast<float>(pickaxe->Damage()));
  EXPECT_EQ(ItemSounds(), 1u);
  ClaimStartLines();
  ExpectError("TutorialController == null", 2);
}

TEST_F(TapToCubeTest, ASpentBlockShowsThePickaxeAndCountsTheTapButTakesNoHit) {
  Engine::Node& block = Block("Dirt");
  auto* manager = block.Get<ResourceStateManager>();
  manager->stateIndex = manager->GetStateCount();  // no state left to hit
  const size_t pooled = PoolingObject::Runtime::ObjectPool::Instance()->allObject.size();
  block.Get<ITapable>()->TapToObject(block, block.Position());
  EXPECT_TRUE(pickaxe->pickaxe->OnSelf());
  EXPECT_DOUBLE_EQ(GlobalData::totalTapCubeInLevel, 1);
  game->Frames(3);
  EXPECT_TRUE(block.OnSelf());
  EXPECT_EQ(block.LocalScale(), (Engine::Vec3{1, 1, 1}));  // no hit bounce
  EXPECT_EQ(PoolingObject::Runtime::ObjectPool::Instance()->allObject.size(), pooled);  // nothing dropped
  ClaimStartLines();
  ExpectError("TutorialController == null", 2);  // the hint, then the tap passed on
}

TEST_F(TapToCubeTest, ThePickaxeStaysInViewUntilHalfASecondAfterTheLastTap) {
  Testing::TopicLog burst(Const::ObserverKey::SPEED_TEMPORARY_KEY);
  const Engine::Vec3 at = Block("Dirt").Position();
  pickaxe->StartDig(at);
  game->Seconds(0.3);
  pickaxe->StartDig(at);
  EXPECT_TRUE(pickaxe->pickaxe->OnSelf());
  game->Seconds(0.45);
  EXPECT_TRUE(pickaxe->pickaxe->OnSelf());  // 0.75 s after the first tap
  game->Seconds(0.1);
  EXPECT_FALSE(pickaxe->pickaxe->OnSelf());
  EXPECT_EQ(pickaxe->GetNode().Position(), at);
  ASSERT_EQ(burst.Count(), 2u);
  EXPECT_EQ(std::any_cast<std::vector<float>>(burst.payloads[0]), (std::vector<float>{2, 0.5f}));
  ClaimStartLines();
  ExpectError("TutorialController == null");
}

}  // namespace

// Money pickups: the price label, the payout one physics step plus the label's rise later,
// drops of one frame all paying, and payouts surviving a pool clear right after the drop.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiText.h"
#include "engine/ui/WorldText.h"
#include "game/core/ISetValue.h"
#include "game/core/ObjectPoolManager.h"
#include "game/economy/MoneyPresenter.h"
#include "game/map/PickupTypes.h"
#include "game/map/RubbishController.h"
#include "game/save/MoneyLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;
using Engine::Ref;
using Engine::Vec3;

// Drops coins from the pool and checks that each pays into the saved money by itself, without a
// tap, once its price label has risen. Drop activates a coin and sets its amount; the payout then
// needs game frames, so a case runs a counted number of them before it reads Money. A paid coin
// sleeps in the pool with its label as the rise left it, until the next drop resets it.
constexpr int kFps = 60;

class RubbishControllerTest : public Testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterPickupTypes(Engine::TypeRegistry::Global());
    MakeHubs();
    Node& counter = Rt().MakeNode("MoneyCounter");
    counter.Attach<MoneyPresenter>().txtMoney = &counter.Attach<Engine::UiText>();
    pool = &Rt().MakeNode("Pool").Attach<PoolingObject::Runtime::ObjectPoolManager>();
    pool->timeVisit = 30;
    pool->rootObject = Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Pool/Container");
    // Lets the money counter and the pool start before the first drop.
    game->Frames(1);
  }

  Ref<Node> Drop(int amount, const Vec3& at) {
    Node* object = pool->GetObjectNotParent("Money", "Pickups/Money");
    if (!object) return nullptr;
    object->SetPosition(at);
    // The coin is activated at its final place, and the amount is set before any frame runs, so
    // the payout never sees a coin without its price.
    pool->ActivePooledObject(*object);
    object->Get<ISetValue>()->SetValue(amount);
    return object;
  }
  int Money() { return saves->MoneyLocalData()->GetData().money; }
  // Checks nothing on the way: the node must carry a RubbishController whose label is set.
  static Engine::WorldText& Label(Node& coin) { return *coin.Get<RubbishController>()->_text; }

  PoolingObject::Runtime::ObjectPoolManager* pool = nullptr;
};

TEST_F(RubbishControllerTest, ADropShowsItsPriceAndPaysAboutHalfASecondLater) {
  const Vec3 at{1, 2, -4};
  Ref<Node> coin = Drop(25, at);
  ASSERT_TRUE(coin);
  EXPECT_EQ(Label(*coin).Text(), "$25");
  EXPECT_EQ(Label(*coin).color, Engine::Color::White());

  // 29 frames, one short of the 30 that the half-second rise takes.
  game->Frames(kFps / 2 - 1);  // the rise has not ended yet
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(coin->OnSelf());
  // Makes 32 frames in all: 30 for the rise, one for the physics step and one to spare.
  game->Frames(3);  // one physics step plus 0.5 s
  EXPECT_EQ(Money(), 25);
  EXPECT_FALSE(coin->OnSelf()) << "back in the pool";
  EXPECT_EQ(Label(*coin).GetNode().Position(), (at + Vec3{0, RubbishController::kLabelRise, 0}));
  EXPECT_FLOAT_EQ(Label(*coin).color.a, RubbishController::kLabelEndAlpha);

  // used again: the label starts over at the coin, opaque, with the new price
  Ref<Node> again = Drop(4, {0, 0, -1});
  ASSERT_EQ(again.Get(), coin.Get());
  EXPECT_EQ(Label(*again).Text(), "$4");
  EXPECT_FLOAT_EQ(Label(*again).color.a, 1);
  game->Frames(kFps);
  // The second payout adds to the first, 25 + 4 = 29.
  EXPECT_EQ(Money(), 29);
}

TEST_F(RubbishControllerTest, ACoinMadeAheadOfTimePaysOnlyWhenDropped) {
  pool->InitObjectPool("Pickups/Money");
  // 120 frames are about four times what a payout takes, so a coin that started by itself would
  // have paid.
  game->Frames(2 * kFps);
  ASSERT_EQ(pool->allObject.size(), 1u);
  EXPECT_FALSE(pool->allObject[0]->OnSelf());
  EXPECT_EQ(Money(), 0) << "asleep in the pool it pays nothing";
  Ref<Node> coin = Drop(25, {0, 1, -1});
  EXPECT_EQ(coin.Get(), pool->allObject[0].Get());
  game->Frames(kFps);
  EXPECT_EQ(Money(), 25);
}

struct PayCase {
  std::string name;
  std::vector<int> drops;  // all in one frame
  bool clearPoolAfter;     // the map is cleared in the same call as the last break
};
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class RubbishPayTest : public RubbishControllerTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(RubbishPayTest, EveryDropPays) {
  const PayCase& c = GetParam();
  std::vector<Ref<Node>> coins;
  int total = 0;
  for (int amount : c.drops) {
    // The size is read before the coin is added, so the coins stand apart at x 0, 1 and so on.
    coins.push_back(Drop(amount, {static_cast<float>(coins.size()), 1, -2}));
    total += amount;
  }
  // No frame has run since the drops, so every payout is still pending when the pool is cleared.
  if (c.clearPoolAfter) pool->ClearOldObject();
  game->Frames(kFps);
  // The sum shows that a later drop does not replace an earlier payout: 25 and 10 must give 35,
  // not 10.
  EXPECT_EQ(Money(), total);
  for (const auto& coin : coins) {
    // The Ref turns null if its node is destroyed, so this tells a coin that was put to sleep from
    // one that was lost.
    ASSERT_TRUE(coin) << "a coin in use outlives the clear";
    EXPECT_FALSE(coin->OnSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RubbishPayTest,
                         ::testing::Values(PayCase{"TwoDropsInOneFrame", {25, 10}, false},
                                           PayCase{"ThePoolClearedRightAfterTheLastDrop", {7, 8}, true}),
                         [](const ::testing::TestParamInfo<PayCase>& p) { return p.param.name; });

}  // namespace

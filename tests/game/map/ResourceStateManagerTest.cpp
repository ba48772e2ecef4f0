// Blocks: the state string grammar, hits running through the states (surplus, looks, the
// break in one call), damage cut to whole points without overflow, the drop table, the
// blocks that cannot be mined, and the bomb damage raised to the largest state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapCoreFixture.h"
#include "game/map/ResourceStateText.h"

namespace {

using MapCoreTesting::EffectProbe;
using MapCoreTesting::MapCoreTest;
using MapCoreTesting::TopicCounter;
using ResourceStateMachine::ResourceStateData;
using ResourceStateMachine::ResourceStateManager;
using ResourceStateMachine::ResourceStateText;

bool SameDrops(const std::vector<ResourceStateData>& a, const std::vector<ResourceStateData>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].amount != b[i].amount) return false;
  return true;
}

TEST(ResourceStateTextTest, ParsesTheThreePartsAndRejectsTheRest) {
  struct Case {
    std::string text;
    std::optional<int> hp;  // nothing: malformed
    std::vector<ResourceStateData> drops;
    std::string why = "";
  };
  const std::vector<Case> cases = {
      {"10-Stone,Gold-5", 10, {{"Stone", 5}, {"Gold", 0}}},
      {"10-Money,Land-10,1", 10, {{"Money", 10}, {"Land", 1}}},
      {"5-Money-5-ignored", 5, {{"Money", 5}}},
      {"7--", 7, {}},                    // no drops
      {"7-Stone-", 7, {{"Stone", 0}}},   // no amounts: 0 each
      {"7-,Stone-1,2", 7, {{"Stone", 2}}},  // an empty id is no drop
      {"10-Stone", std::nullopt, {}, "three"},
      {"x-Stone-1", std::nullopt, {}, "\"x\""},
      {"10-Stone-one", std::nullopt, {}, "\"one\""},
      {"0-Stone-1", std::nullopt, {}, "above 0"},
      {"", std::nullopt, {}, "three"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    auto parsed = ResourceStateText::Parse(c.text, why);
    ASSERT_EQ(parsed.has_value(), c.hp.has_value()) << why;
    if (parsed) {
      EXPECT_EQ(parsed->hp, *c.hp);
      EXPECT_TRUE(SameDrops(parsed->drops, c.drops));
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

class ResourceStateManagerTest : public MapCoreTest {};

// Each case hits a fresh block and checks it after every hit.
TEST_F(ResourceStateManagerTest, HitsRunThroughTheStatesAndBreakAtTheLastAllowedOne) {
  struct After {
    int stateIndex;
    int look;  // -1: still the whole look
    float hp;  // of the current state
    bool broken;
  };
  struct Case {
    std::string name;
    std::string resource;
    int looks;
    std::vector<double> hits;
    std::vector<After> after;
    std::map<std::string, std::vector<int>> drops;
    int damageCallbacks;  // one per hit, the surplus hits chained inside a call included
  };
  const std::vector<Case> cases = {
      {"3 states, 2 looks: look 0, look 1, then the break", "Three", 2, {10, 10, 10},
       {{1, 0, 10, false}, {2, 1, 10, false}, {2, 1, 0, true}}, {{"Land", {1, 2, 3}}}, 5},
      {"30 on three 10-point states ends all of them in one call", "Three", 2, {30},
       {{2, 1, 0, true}}, {{"Land", {1, 2, 3}}}, 3},
      {"15 on 10 points: the drops roll and 5 goes on", "Two", 1, {15},
       {{1, 0, 5, false}}, {{"Money", {7}}}, 2},
      {"as many looks as states still breaks at the end of the last state", "Two", 2, {10, 10},
       {{1, 0, 10, false}, {1, 0, 0, true}}, {{"Money", {7}}}, 3},
      {"2.9 takes 2 points", "Three", 2, {2.9}, {{0, -1, 8, false}}, {}, 1},
      // cut to 2147483647: each state ends and passes on the rest, the last one far below 0
      {"a huge hit is cut to the 32-bit range and breaks the block", "Three", 2, {1e12},
       {{2, 1, -2147483617.0f, true}}, {{"Land", {1, 2, 3}}}, 3},
      {"a NaN hit takes nothing", "Three", 2, {std::nan("")}, {{0, -1, 10, false}}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld();
    TopicCounter changes(Const::ObserverKey::CHANGE_MAP_STATE_KEY);
    auto& block = MakeBlock(c.resource, c.looks, {2, 0, -3});
    int hitsSeen = 0, breaks = 0;
    block.SetEventStateManager([&] { ++hitsSeen; }, [&](ResourceStateManager& broken) {
      EXPECT_EQ(&broken, &block);
      EXPECT_TRUE(broken.GetNode().OnSelf());  // told before it is switched off
      EXPECT_EQ(changes.count, 0);
      ++breaks;
    });
    game->Frames(1);
    ASSERT_TRUE(block.CanTakeDamage());
    auto* view = block.GetNode().Get<Engine::MeshView>();
    for (size_t h = 0; h < c.hits.size(); ++h) {
      SCOPED_TRACE("after hit " + std::to_string(h + 1));
      block.TakeDamage(static_cast<float>(c.hits[h]), true);
      const After& expected = c.after[h];
      EXPECT_EQ(block.StateIndex(), expected.stateIndex);
      EXPECT_EQ(view->mesh, expected.look < 0 ? Whole() : Look(expected.look));
      ASSERT_NE(block.GetCurrentState(), nullptr);
      EXPECT_FLOAT_EQ(block.GetCurrentState()->GetHp(), expected.hp);
      EXPECT_EQ(block.GetNode().OnSelf(), !expected.broken);
      EXPECT_EQ(block.CanTakeDamage(), !expected.broken);
      EXPECT_EQ(changes.count, expected.broken ? 1 : 0);
      EXPECT_EQ(breaks, expected.broken ? 1 : 0);
    }
    EXPECT_EQ(hitsSeen, c.damageCallbacks);
    EXPECT_EQ(DropValues(), c.drops);
  }
}

TEST_F(ResourceStateManagerTest, DropsRollTheirRateAndGoThroughThePool) {
  // Land 100 %, Stone 0 %, Gold has an empty rate list, Money and MoneyBag have no rate entry,
  // RewardAd needs the advertising bonus, Plain's template has nothing to take a value.
  ExpectError("the drop 'Plain' (Plain) has no resource pickup to take its amount 7", 2);
  for (int round = 0; round < 2; ++round) {
    auto& block = MakeBlock("Drops", 1, {3, 1, -2});
    game->Frames(1);
    block.TakeDamage(10, true);
  }
  const std::map<std::string, std::vector<int>> expected = {
      {"Land", {1, 1}}, {"Gold", {3, 3}}, {"Money", {4, 4}}, {"MoneyBag", {5, 5}}};
  EXPECT_EQ(DropValues(), expected);
  game->Seconds(1);  // the pool's ahead-of-time objects are made by now
  ASSERT_FALSE(pool->objectPool["Stone"].empty());
  for (const auto& stone : pool->objectPool["Stone"]) EXPECT_FALSE(stone->OnSelf());  // prepared, never dropped
  EXPECT_EQ(pool->objectPool.count("RewardAd"), 0u);
  EXPECT_EQ(game->Log().CountContaining("RewardAd", Engine::LogLevel::Warning), 1);
  for (const auto& object : pool->objectPool["Money"]) {
    if (object && object->OnSelf()) {
      EXPECT_EQ(object->Position(), (Engine::Vec3{3, 1, -2}));
    }
  }
}

TEST_F(ResourceStateManagerTest, EffectsPlayOnEveryHitAsTold) {
  auto& block = MakeBlock("Three", 2);
  auto& effect = Rt().MakeNode("Sparks", &block.GetNode()).Attach<EffectProbe>();
  game->Frames(1);
  block.TakeDamage(3, false);
  block.TakeDamage(7, true);  // ends state 0; the surplus of 0 still hits state 1
  EXPECT_EQ(effect.plays, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(block.Effects().Count(), 1);
}

TEST_F(ResourceStateManagerTest, BlocksThatCannotBeMinedAreSwitchedOffAtSetUp) {
  ExpectError("Block 'Bad(copy)' (resource 'Bad'): state 1 \"x-Stone-1\" skipped");
  ExpectError("Block 'Bad(copy)' (resource 'Bad'): state 2 \"10-Stone\" skipped");
  ExpectError("Block 'Hopeless(copy)' (resource 'Hopeless'): state 1 \"10-Stone\" skipped");
  ExpectError("Block 'Hopeless(copy)' (resource 'Hopeless'): it has no usable state; switched off");
  ExpectError("Block 'Nowhere(copy)' (resource 'Nowhere'): the resource table has no row for it; switched off");
  auto& bad = MakeBlock("Bad", 0);
  auto& hopeless = MakeBlock("Hopeless", 0);
  auto& nowhere = MakeBlock("Nowhere", 0);
  game->Frames(1);
  EXPECT_EQ(bad.GetStateCount(), 1);  // the good one stays
  EXPECT_FLOAT_EQ(bad.GetCurrentState()->GetHp(), 7);
  EXPECT_TRUE(bad.GetNode().OnSelf());
  for (ResourceStateManager* block : {&hopeless, &nowhere}) {
    EXPECT_FALSE(block->GetNode().OnSelf());
    EXPECT_FALSE(block->CanTakeDamage());
    block->TakeDamage(5, true);  // nothing to hit
    EXPECT_EQ(block->GetCurrentState(), nullptr);
  }
}

TEST_F(ResourceStateManagerTest, TheBombDamageRisesToTheLargestStateSeen) {
  EXPECT_FLOAT_EQ(config->DmgBoomLevel, 10);
  MakeBlock("Big", 2);  // states of 5, 40 and 12 points
  game->Frames(1);
  EXPECT_FLOAT_EQ(config->DmgBoomLevel, 40);
  MakeBlock("Three", 2);
  game->Frames(1);
  EXPECT_FLOAT_EQ(config->DmgBoomLevel, 40);
}

TEST_F(ResourceStateManagerTest, ABlockFromItsTemplateTakesItsLooksAndIdFromTheName) {
  Engine::Node* node = Rt().Spawn("Map/Three");
  ASSERT_NE(node, nullptr);
  auto* block = node->Get<ResourceStateManager>();
  block->ResourceNextID(7);
  game->Frames(1);
  EXPECT_EQ(block->ResourceId(), "Three");
  EXPECT_EQ(block->ResourceNextID(), 7);
  EXPECT_EQ(block->GetStateCount(), 3);
  block->TakeDamage(10, true);
  EXPECT_EQ(node->Get<Engine::MeshView>()->mesh, Look(0));
}

}  // namespace

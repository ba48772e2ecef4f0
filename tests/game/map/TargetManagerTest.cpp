// The target registry: announcement, miners claiming columns and getting their column's
// front target, destroyed and inactive targets skipped, column completion and release.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MapCoreFixture.h"

namespace {

using MapCoreTesting::MapCoreTest;

// Sets up columns of one-point blocks and a few miners, then checks which target the static
// TargetManager answers and how it marks the columns. Cell and Clear make and use up targets,
// while SeedColums prepares the column table that a miner's request writes its claim into. In that
// table "#" is a free column, a miner's id a claimed one and "#Completed" a finished one. The
// target lists and the table are shared by all callers, so each request depends on the claims made
// before it.
class TargetManagerTest : public MapCoreTest {
 protected:
  // A grid target of column `colum` at depth z holding one one-point block (or none).
  MapTargetObject& Cell(int colum, float z, bool withBlock = true) {
    // Columns run towards negative x, so column 3 stands at x -3.
    auto& target = MakeGridTarget({static_cast<float>(-colum), 0, z});
    if (withBlock) target.AddChild(MakeBlock("One", 0, target.GetNode().Position()).GetNode());
    return target;
  }
  static void Clear(MapTargetObject& target) {
    // A hit of 1 is enough to break a one-point block. The target stays in the registry but has
    // nothing left to strike.
    for (const auto& block : target.TargetInChild()) block->TakeDamage(1, true);
  }
};

TEST_F(TargetManagerTest, GridTargetsAnnounceThemselvesOnceWhenFirstActive) {
  auto& target = MakeGridTarget({0, 0, 0});
  EXPECT_EQ(TargetManager::targets[static_cast<int>(TargetType::Attack)].size(), 1u);
  target.GetNode().SetOn(false);
  target.GetNode().SetOn(true);
  // Switching the target off and on again must not list it twice.
  EXPECT_EQ(TargetManager::targets[static_cast<int>(TargetType::Attack)].size(), 1u);
  EXPECT_EQ(TargetManager::targets[static_cast<int>(TargetType::Attack)][0], &target.GetNode());
  EXPECT_EQ(target.GetNode().Get<TargetManager>()->targetObject.Get(), &target);  // wired by the template
  EXPECT_FALSE(game->Log().Contains("targetObject is not set"));
  TargetManager::ResetTarget();
  EXPECT_TRUE(TargetManager::targets.empty());
}

TEST_F(TargetManagerTest, MinersClaimColumnsInTurnAndKeepTheirOwn) {
  SeedColums();
  auto& col0 = Cell(0, -1);
  auto& col1 = Cell(1, -1);
  auto& col3 = Cell(3, -1);
  auto& a = MakeMiner("A");
  auto& b = MakeMiner("B");
  auto& c = MakeMiner("C");
  game->Frames(1);
  // C gets its column by hand before it asks, so its request has to find the existing claim
  // instead of taking the lowest free column.
  TargetManager::targetFlowColum[3].id = "C";

  const TargetInfo forA = TargetManager::GetNextTarget(DistanceType::Nearest, a);
  const TargetInfo forB = TargetManager::GetNextTarget(DistanceType::Nearest, b);
  const TargetInfo forC = TargetManager::GetNextTarget(DistanceType::Nearest, c);
  EXPECT_EQ(forA.type, TargetType::Attack);
  EXPECT_EQ(forA.target, &col0.GetNode());
  EXPECT_EQ(forB.target, &col1.GetNode());
  EXPECT_EQ(forC.target, &col3.GetNode());  // column 2 was free, but C holds 3
  // A and B took the lowest free columns in the order they asked, and C took no second one.
  EXPECT_EQ(ColumIds(), (std::vector<std::string>{"A", "B", "#", "C", "#", "#"}));
  // Holds the target of the latest answer, here the one given to C.
  EXPECT_EQ(TargetManager::_targetFinding, &col3.GetNode());
  // asking again keeps the column
  EXPECT_EQ(TargetManager::GetNextTarget(DistanceType::Nearest, a).target, &col0.GetNode());
  EXPECT_EQ(ColumIds()[0], "A");
}

TEST_F(TargetManagerTest, TheFrontTargetComesFirstAndGoneOnesAreSkipped) {
  SeedColums();
  // Made out of depth order, so the order of announcement cannot give the right answer by chance.
  // Seen from the miner at z 2, the cell at -1 is the nearest and the one at -3 the furthest.
  auto& back = Cell(0, -3);
  auto& front = Cell(0, -1);
  auto& middle = Cell(0, -2);
  auto& miner = MakeMiner("A", {0, 0, 2});
  game->Frames(1);
  EXPECT_EQ(TargetManager::GetNextTarget(DistanceType::Nearest, miner).target, &front.GetNode());
  EXPECT_EQ(TargetManager::GetNextTarget(DistanceType::Furthest, miner).target, &back.GetNode());
  Clear(front);
  EXPECT_EQ(TargetManager::GetNextTarget(DistanceType::Nearest, miner).target, &middle.GetNode());
  middle.GetNode().Discard();
  // The frame lets the discard take effect before the next request.
  game->Frames(1);
  EXPECT_EQ(TargetManager::GetNextTarget(DistanceType::Nearest, miner).target, &back.GetNode());
  Clear(back);
  EXPECT_FALSE(TargetManager::GetNextTarget(DistanceType::Nearest, miner).target);
  // Furthest makes no damage check; a destroyed target is never answered
  EXPECT_EQ(TargetManager::GetNextTarget(DistanceType::Furthest, miner).target, &back.GetNode());
}

TEST_F(TargetManagerTest, RandomPicksOnlyTargetsThatCanBeStruck) {
  SeedColums();
  auto& a = Cell(0, -1);
  auto& b = Cell(0, -2);
  auto& broken = Cell(0, -3);
  auto& miner = MakeMiner("A");
  game->Frames(1);
  Clear(broken);
  // A fixed seed makes every run draw the same sequence.
  Engine::Rng random(7);
  std::set<Engine::Node*> seen;
  for (int draw = 0; draw < 40; ++draw)
    seen.insert(TargetManager::GetNextTarget(DistanceType::Random, miner, random).target.Get());
  // Comparing the whole set checks both sides: the broken target never came up, and each of the
  // other two did at least once in 40 draws.
  EXPECT_EQ(seen, (std::set<Engine::Node*>{&a.GetNode(), &b.GetNode()}));
}

TEST_F(TargetManagerTest, NoTargetWithoutAnnouncedTargetsOrWithoutAnIdentity) {
  ExpectError("TargetManager.GetNextTarget: 'Stranger' has no CharacterInformation; no target for it");
  ExpectError("TargetManager.CheckTargetActiveInHierarchy: 'Stranger' has no CharacterInformation");
  SeedColums();
  auto& miner = MakeMiner("A");
  EXPECT_FALSE(TargetManager::GetNextTarget(DistanceType::Nearest, miner).target);
  EXPECT_EQ(ColumIds()[0], "#");  // nothing announced: nothing claimed
  TargetManager::ColumCompleted();
  // With nothing announced, the empty columns are not taken for finished ones.
  EXPECT_EQ(ColumIds(), std::vector<std::string>(6, "#"));
  EXPECT_EQ(TargetManager::GetTargetByType(TargetType::Boss), nullptr);

  // Now there is a target to give, so the missing identity alone explains the empty answer. The
  // refused request must not leave a claim behind either.
  Cell(0, -1);
  auto& stranger = Rt().MakeNode("Stranger");
  EXPECT_FALSE(TargetManager::GetNextTarget(DistanceType::Nearest, stranger).target);
  EXPECT_FALSE(TargetManager::CheckTargetActiveInHierarchy(stranger));
  EXPECT_EQ(ColumIds(), std::vector<std::string>(6, "#"));
}

TEST_F(TargetManagerTest, ColumnsCompleteAndAreReleased) {
  SeedColums();
  auto& mined = Cell(1, -1);
  Cell(0, -1);
  // Columns 2 to 5 get unbroken blocks, so only column 1, cleared below, and the empty column 6
  // can count as finished.
  for (int k = 2; k < 6; ++k) Cell(k, -1);
  auto& a = MakeMiner("A");
  game->Frames(1);
  TargetManager::targetFlowColum[0].id = "A";
  TargetManager::targetFlowColum[1].id = "B";
  TargetManager::targetFlowColum[5].id = "C";
  Clear(mined);
  // column 1 is done although B holds it; column 6 has no targets at all
  TargetManager::targetFlowColum[6] = InfoMinerRegisterTarget{"#", {-6, 0, -1}};
  TargetManager::ColumCompleted();
  // A and C keep columns 0 and 5, whose blocks still stand, and the free columns 2 to 4 stay free.
  EXPECT_EQ(ColumIds(), (std::vector<std::string>{"A", "#Completed", "#", "#", "#", "C", "#Completed"}));
  EXPECT_TRUE(TargetManager::CheckColumCanTakeDmg());

  // Goes by the claim alone: the block in column 5 is unbroken, yet the column C holds is marked
  // as finished.
  TargetManager::ColumTargetCompleted("C");
  EXPECT_EQ(ColumIds()[5], "#Completed");
  TargetManager::UnRegisterTarget("A");
  EXPECT_EQ(ColumIds()[0], "#");
  // A positive answer also claims: A had just lost column 0 and holds it again after this call.
  EXPECT_TRUE(TargetManager::CheckTargetActiveInHierarchy(a));  // the lowest free column
  EXPECT_EQ(ColumIds()[0], "A");
  TargetManager::targetFlowColum[2].id = "D";
  TargetManager::UnRegisterTargetFightBoss();
  // Only the claims of A and D are released; the finished marks stay.
  EXPECT_EQ(ColumIds(), (std::vector<std::string>{"#", "#Completed", "#", "#", "#", "#Completed", "#Completed"}));
  // Unlike the call before, this one also turns the finished columns back into free ones.
  TargetManager::UnRegisterAllTarget();
  EXPECT_EQ(ColumIds(), std::vector<std::string>(7, "#"));
  for (auto& [number, colum] : TargetManager::targetFlowColum)
    if (number != 6) colum.id = "X";
  EXPECT_TRUE(TargetManager::CheckColumCanTakeDmg());  // column 6 is still free
  TargetManager::targetFlowColum[6].id = "X";
  EXPECT_FALSE(TargetManager::CheckColumCanTakeDmg());
  // A has no claim of its own any more and no column is free, so it cannot get one.
  EXPECT_FALSE(TargetManager::CheckTargetActiveInHierarchy(a));
  TargetManager::ResetTarget();
  EXPECT_TRUE(TargetManager::targetFlowColum.empty());
  EXPECT_EQ(TargetManager::nextTarget, 0);
}

TEST_F(TargetManagerTest, TheBossIsTheFirstOneThatExistsAndIsActive) {
  auto* destroyed = Rt().Spawn("Map/BossTarget");
  auto* inactive = Rt().Spawn("Map/BossTarget");
  auto* active = Rt().Spawn("Map/BossTarget");
  ASSERT_TRUE(destroyed && inactive && active);
  // Leaves one boss of each kind: destroyed, switched off and active. The active one was announced
  // last, so the search has to pass over the other two.
  inactive->SetOn(false);
  destroyed->Discard();
  game->Frames(1);
  EXPECT_EQ(TargetManager::targets[static_cast<int>(TargetType::Boss)].size(), 3u);  // gone ones stay listed
  EXPECT_EQ(TargetManager::GetTargetByType(TargetType::Boss), active);
  const TargetInfo info = TargetManager::GetNextTargetByType(TargetType::Boss);
  EXPECT_EQ(info.type, TargetType::Boss);
  EXPECT_EQ(info.target, active);
  active->SetOn(false);
  EXPECT_EQ(TargetManager::GetTargetByType(TargetType::Boss), nullptr);
  // Being found again needs no new announcement, since the switched-off boss never left the list.
  inactive->SetOn(true);
  EXPECT_EQ(TargetManager::GetTargetByType(TargetType::Boss), inactive);
  // Only bosses were announced, so asking for another type finds nothing.
  EXPECT_EQ(TargetManager::GetTargetByType(TargetType::Attack), nullptr);
}

}  // namespace

// The map builder: block ids and positions from the table, stacks in grid targets, bonus
// cells, the rows' later front-first order, the camera advance, the background tiles, the
// start position, and what it does with bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestRuntime.h"
#include "engine/render/MeshView.h"
#include "engine/view/ViewCamera.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/ObjectPoolManager.h"
#include "game/economy/MoneyPresenter.h"
#include "game/flow/LevelRateManager.h"
#include "game/map/CreateController.h"
#include "game/map/GenerateMapController.h"
#include "game/map/ResourceStateManager.h"
#include "game/map/TargetManager.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/save/GameDataLoader.h"
#include "game/save/SoliderRecords.h"

namespace {

using DataLoader::Runtime::Level::MapData;
using DataLoader::Runtime::RowData;
using Engine::Vec3;

// Builds maps from small tables written in the tests, over a copy of the shipped assets, and
// checks what the builder leaves in its lists. SetUp makes the services and the camera before the
// builder; a test then passes a table to GenerateGirdMap and reads cubeInMap for blocks in
// creation order, girdMap for the grid targets and rowTargets for the rows by depth. Breaking a
// row only clears it: CheckCameraMove takes it off the list and moves the camera. The fixed map
// name returns in the expected log lines.
MapData Table(std::vector<std::vector<std::string>> rows) {
  MapData map;
  map.name = "Test_1_1";
  for (auto& cells : rows) map.map.push_back(RowData{std::move(cells), 0});
  return map;
}

class GenerateMapControllerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    // the shipped assets, plus a two-part block name
    std::filesystem::copy(ORECREW_SOURCE_ASSETS, dir.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(dir.Path() / "Prefabs/Cube/Dirt.json", dir.Path() / "Prefabs/Cube/Dirt_Big.json");
    // Started only once the files are in place, so that Dirt_Big is among the assets from the
    // beginning.
    game = std::make_unique<Testing::TestRuntime>(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
    Rt().MakeNode("Config").Attach<DataLoader::Runtime::DataConfigLoader>();
    Rt().MakeNode("Save").Attach<Controller::GameDataLoader>();
    Rt().MakeNode("Create").Attach<CreateController>();
    // broken blocks go back to the pool and roll their drops
    Rt().MakeNode("Pool").Attach<PoolingObject::Runtime::ObjectPoolManager>().rootObject =
        Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Map/PoolHolder");
    Rt().MakeNode("LevelRate").Attach<Level::LevelRateManager>();
    Engine::Node& money = Rt().MakeNode("Money");
    money.SetOn(false);  // scene fields first
    money.Attach<MoneyPresenter>().txtMoney = &money.Attach<Engine::UiText>();
    money.SetOn(true);
    Engine::Node& eye = Rt().MakeNode("Main Camera");
    eye.SetLocalPosition({0.5f, 9, 7});
    eye.Attach<Engine::ViewCamera>().main = true;
    camera = &eye.Attach<MoveFollowCamera>();
    Engine::Node& cube = Rt().MakeNode("TemplateCube");
    cube.SetOn(false);
    cube.Attach<Engine::MeshView>().SetMesh(Rt().GetAssets().Get<Engine::Mesh>("Meshes/Cube"));
    Engine::Node& map = Rt().MakeNode("Map");
    map.SetOn(false);  // scene fields first
    builder = &map.Attach<GenerateMapController>();
    builder->startPoint = {3, 0, 0};
    builder->templateCube = &cube;
    builder->girdObject = Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Map/GroundTile");
    builder->columGird = 6;
    map.SetOn(true);
  }
  // The index counts in creation order, not table order, and is not checked against the list, so
  // tests assert the size first.
  int IdOf(size_t block) { return builder->cubeInMap[block]->Get<ResourceStateMachine::ResourceStateManager>()->ResourceNextID(); }
  // Hits the targets of the row at exactly this depth until they take no more, as one target can
  // hold a stack of blocks. Depths are whole numbers here, so comparing floats for equality works;
  // a depth without a row does nothing.
  void BreakRow(float z) {
    for (auto& row : builder->rowTargets)
      if (row.first == z)
        for (auto& target : row.second)
          while (target->CanTakeDamage()) target->TakeDamage(1000, false);
  }

  Testing::TempDir dir;
  GenerateMapController* builder = nullptr;
  MoveFollowCamera* camera = nullptr;
};

TEST_F(GenerateMapControllerTest, IdsRunFromTheLastCellOfEachRowAndSkipEmptyCells) {
  builder->GenerateGirdMap(Table({{"Dirt", "", "none"}}), builder->startPoint);
  ASSERT_EQ(builder->cubeInMap.size(), 1u);
  // Counting from the right, "none" uses up id 1 and the empty cell id 2, so the one block built
  // has 3.
  EXPECT_EQ(IdOf(0), 3);
  // Empties the block list and starts the ids again: the next build begins at 1.
  builder->ResetMapData();
  builder->GenerateGirdMap(Table({{"Dirt", "Rock"}, {"Tree", "Dirt"}}), builder->startPoint);
  ASSERT_EQ(builder->cubeInMap.size(), 4u);
  // creation order: row 0 cell 1, row 0 cell 0, row 1 cell 1, row 1 cell 0
  EXPECT_EQ(builder->cubeInMap[0]->Name(), "Rock");
  EXPECT_EQ(IdOf(0), 1);
  EXPECT_EQ(IdOf(1), 2);
  EXPECT_EQ(IdOf(2), 3);
  EXPECT_EQ(builder->cubeInMap[3]->Name(), "Tree");
  EXPECT_EQ(IdOf(3), 4);
}

TEST_F(GenerateMapControllerTest, LayersStackInOneGridTargetAndColumnsAreSeeded) {
  // Eleven rows, of which 1 to 9 are empty: row 10 lands on the second layer, back at depth 0.
  std::vector<std::vector<std::string>> rows(11, std::vector<std::string>{});
  rows[0] = {"Dirt", "Dirt"};
  rows[10] = {"Rock"};
  builder->GenerateGirdMap(Table(rows), builder->startPoint);
  ASSERT_EQ(builder->cubeInMap.size(), 3u);
  // x = startX - c, y = startY + offsetY + layer, z = startZ - depth (the block keeps its world place in its target)
  EXPECT_EQ(builder->cubeInMap[1]->Position(), (Vec3{3, 50, 0}));
  EXPECT_EQ(builder->cubeInMap[0]->Position(), (Vec3{2, 50, 0}));
  EXPECT_EQ(builder->cubeInMap[2]->Position(), (Vec3{3, 51, 0}));
  // Three blocks but two targets, since Rock shares the column and depth of the first cell.
  ASSERT_EQ(builder->girdMap.size(), 2u);
  auto* column0 = builder->girdMap[1]->Get<TargetObject>();  // the second made: cells go last to first
  EXPECT_EQ(builder->girdMap[1]->LocalPosition().x, 3);
  ASSERT_EQ(column0->TargetInChild().size(), 2u);  // row 10 stands on row 0
  EXPECT_EQ(column0->TargetInChild()[1]->GetNode().Name(), "Rock");
  // The list is static and outlives a test, so an exact six, the columGird of SetUp, also shows
  // that columns from an earlier build do not pile up.
  ASSERT_EQ(TargetManager::targetFlowColum.size(), 6u);
  // Columns are seeded whether or not a block stands in them: column 4 has none, and its x is 3 -
  // 4 = -1.
  EXPECT_EQ(TargetManager::targetFlowColum[4].positionTarget, (Vec3{-1, 0, -1}));
  EXPECT_EQ(TargetManager::targetFlowColum[4].id, "#");
}

// One cell built on its own. mapsBuiltBefore is put into the builder's map count, and built tells
// whether the cell becomes a block.
struct BonusCase {
  const char* name;
  const char* cell;
  bool knightUnlocked;
  int mapsBuiltBefore;
  bool built;
};

class BonusCellTest : public GenerateMapControllerTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusCellTest, ACageIsBuiltOnlyForALockedSoldierOnTheFirstPass) {
  const auto& c = GetParam();
  if (c.knightUnlocked) {
    Controller::GameDataLoader::Instance()->SoliderUnlockedLocalData()->AddSoliderInfo({"Knight", 1, 0});
  }
  // With 1 the build still belongs to the first pass over those two maps; with 2 it opens the
  // second pass, and a cage is left out.
  builder->countBonusItemLevel = c.mapsBuiltBefore;  // level 1 has two maps
  builder->GenerateGirdMap(Table({{c.cell}}), builder->startPoint);
  EXPECT_EQ(builder->cubeInMap.size(), c.built ? 1u : 0u);
  if (c.built) {
    EXPECT_EQ(builder->cubeInMap[0]->Name(), c.cell);
  }
}

// Unlocked is refused for the soldier alone, its count being 0. TwoParts has both conditions
// against it and is still built, as an underscore by itself does not make a bonus cell.
INSTANTIATE_TEST_SUITE_P(Cases, BonusCellTest,
                         ::testing::Values(BonusCase{"Unlocked", "Cage_S_Knight", true, 0, false},
                                           BonusCase{"LockedFirstPass", "Cage_S_Knight", false, 1, true},
                                           BonusCase{"LockedSecondPass", "Cage_S_Knight", false, 2, false},
                                           BonusCase{"TwoParts", "Dirt_Big", true, 5, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GenerateMapControllerTest, RowsGoFrontFirstInALaterFrameAndTheStartIsTwoInFront) {
  // the first table row holds no block: rows are first met back to front
  builder->GenerateGirdMap(Table({{}, {"Dirt"}, {"Dirt"}}), builder->startPoint);
  ASSERT_EQ(builder->rowTargets.size(), 2u);
  EXPECT_EQ(builder->rowTargets[0].first, -1);
  // The row order is settled in a later frame, so rowTargets is final only after this one.
  game->Frames(1);
  EXPECT_EQ(builder->rowTargets[0].first, -1);
  EXPECT_EQ(builder->rowTargets[1].first, -2);
  EXPECT_EQ(builder->lastPos, (Vec3{3, 50, -2}));
  // Two units before the front row: z is -1 + 2 = 1, with the x and height of the blocks.
  EXPECT_EQ(builder->GetStartPosition(), (Vec3{3, 50, 1}));
  builder->ResetMapData();
  EXPECT_EQ(builder->GetStartPosition(), (Vec3{3, 50, 1}));  // no rows: the last one handed out
}

TEST_F(GenerateMapControllerTest, TheCameraAdvancesOneRowPerCallOnlyWhenTheFrontRowIsClear) {
  builder->GenerateGirdMap(Table({{"Dirt"}, {"Dirt"}, {"Dirt"}}), builder->startPoint);
  game->Frames(1);
  // Switched on by hand instead of through the fly-in, then given a frame before they are hit.
  for (auto& target : builder->girdMap) target->SetOn(true);
  game->Frames(1);
  const float start = camera->CameraNode().Position().z;
  BreakRow(-1);  // a back row
  // The row at 0 still stands, so the cleared one behind it does not count yet.
  builder->CheckCameraMove();
  EXPECT_EQ(builder->rowTargets.size(), 3u);
  BreakRow(0);
  BreakRow(-2);
  // The three rows are clear by now, but this call takes only the one at 0; the next two calls
  // take -1 and -2.
  builder->CheckCameraMove();
  EXPECT_EQ(builder->rowTargets.size(), 2u);  // one row per call
  builder->CheckCameraMove();
  builder->CheckCameraMove();
  EXPECT_TRUE(builder->rowTargets.empty());
  builder->CheckCameraMove();  // no rows: nothing
  // The camera needs time to travel, so its three units, one per row, are measured only after a
  // wait.
  game->Seconds(3);
  EXPECT_FLOAT_EQ(camera->CameraNode().Position().z, start - 3);
  EXPECT_EQ(builder->gridOffset, -3);
}

TEST_F(GenerateMapControllerTest, TheFrontTileGoesToTheBackAtTheTwentiethRow) {
  builder->GenerateGirdBackground();
  ASSERT_EQ(builder->gridBackgroundList.size(), 6u);
  Engine::Node* front = builder->gridBackgroundList.front().front().Get();
  EXPECT_EQ(front->LocalPosition().z, 0.5f);
  // Nineteen steps leave the tile in front. The twentieth, after the loop, sends it 30 * 6 = 180
  // units back, from 0.5 to -179.5.
  for (int row = 1; row < 20; ++row) builder->GridBackgroundMoveOffset(1);
  EXPECT_EQ(builder->gridBackgroundList.front().front().Get(), front);
  builder->GridBackgroundMoveOffset(1);
  EXPECT_EQ(builder->gridBackgroundList.back().front().Get(), front);
  EXPECT_EQ(front->LocalPosition().z, 0.5f - 30 * 6);
}

TEST_F(GenerateMapControllerTest, BadInputIsLoggedAndTheBuildGoesOn) {
  builder->GenerateGirdMap(Table({{"Dirt", "Gravel"}}), builder->startPoint);
  ASSERT_EQ(builder->cubeInMap.size(), 1u);
  EXPECT_EQ(IdOf(0), 2);  // the missing block still took its id
  // Two errors for one missing block: the failed template lookup, then the builder's own, which
  // adds the map, row and cell.
  ExpectError("no template at 'Prefabs/Cube/Gravel'");
  ExpectError("map Test_1_1 row 0 cell 1: no block \"Gravel\"; skipped");
  builder->ResetMapData();
  builder->GenerateGirdMap(Table({}), builder->startPoint);
  EXPECT_TRUE(builder->cubeInMap.empty());
  EXPECT_TRUE(game->Log().Contains("map Test_1_1 has no block to build"));
  builder->row = 0;
  builder->GenerateGirdMap(Table({{"Dirt"}}), builder->startPoint);
  ExpectError("row must be above 0");
  builder->columGird = 0;
  builder->GenerateGirdBackground();
  // Called after the refused background build, when there are no tiles to shift; one error is
  // expected for the two calls.
  builder->GridBackgroundMoveOffset(1);
  ExpectError("background needs a tile template and columGird above 0");
}

}  // namespace

// Map asset rules for the taps and the bomb: a map's block without a tap handler, a bomb block
// that cannot go off or cannot be tapped, and a shop pickaxe without its model are each one
// named error; a whole set passes, and so do the shipped assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"

namespace {

struct Parts {
  std::string dirt = R"([{"type": "BoxShape"}, {"type": "ResourceStateManager"}, {"type": "TapToCube"}])";
  std::string bomb = R"([{"type": "BoxShape"}, {"type": "BoomStateManager", "fields": {"dataConfig": "Data/Bomb/Boom"}},
                         {"type": "TapToTNT"}])";
  std::string boom = R"({"data": [{"hp": 1, "dmg": 0, "radiusPower": 1}]})";
  bool model = true;
};

// Whether an error line concerns the map's blocks, the bomb or the pickaxes.
bool Concerns(const std::string& error) {
  for (const char* part : {"Prefabs/Cube", "Prefabs/Pickaxe", "bomb", "Data/Map", "PickaxeShop"})
    if (error.find(part) != std::string::npos) return true;
  return false;
}

// The errors of the checked tree that concern blocks, the bomb or pickaxes.
std::vector<std::string> TapErrors(const Parts& p) {
  Testing::TempDir dir;
  dir.Write("Data/Map/Map_1_1.tsv", "Dirt\tTNT\n");
  dir.Write("Data/PickaxeShop.tsv", "#name\tdamage\tmoneyUnlock\tadsUnlock\tdamageBoss\tlevelUnlock\tabilities\nLevel_1\t2\t0\t0\t10\t1\n");
  dir.Write("Data/Bomb/Boom.json", p.boom);
  dir.Write("Prefabs/Cube/Dirt.json", R"({"node": {"name": "Dirt", "attachments": )" + p.dirt + "}}");
  dir.Write("Prefabs/Cube/TNT.json", R"({"node": {"name": "TNT", "attachments": )" + p.bomb + "}}");
  if (p.model) dir.Write("Prefabs/Pickaxe/Level_1.json", R"({"node": {"name": "Level_1"}})");
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  Engine::AssetLint::CheckAll(game.Rt());
  std::vector<std::string> out;
  for (const auto& error : game.Errors())
    if (Concerns(error)) out.push_back(error);
  return out;
}

TEST(MapAssetRulesTest, EachBrokenTapOrBombPieceIsOneNamedError) {
  struct Case {
    const char* what;
    Parts parts;
    const char* error;  // nullptr: none
  };
  Parts untapped, noBomb, dud, untappedBomb, noModel;
  untapped.dirt = R"([{"type": "BoxShape"}, {"type": "ResourceStateManager"}])";
  noBomb.bomb = R"([{"type": "BoxShape"}, {"type": "ResourceStateManager"}, {"type": "TapToTNT"}])";
  dud.boom = R"({"data": [{"hp": 1, "dmg": 0, "radiusPower": 0}]})";
  untappedBomb.bomb = R"([{"type": "BoxShape"}, {"type": "BoomStateManager", "fields": {"dataConfig": "Data/Bomb/Boom"}}])";
  noModel.model = false;
  const Case cases[] = {
      {"whole", {}, nullptr},
      {"a block without a tap handler", untapped, "assets/Prefabs/Cube/Dirt.json: the block has no tap handler"},
      {"a bomb block without the bomb", noBomb, "assets/Prefabs/Cube/TNT.json: the bomb block has no BoomStateManager"},
      {"a bomb that cannot go off", dud,
       "assets/Prefabs/Cube/TNT.json: the bomb data \"Data/Bomb/Boom\" needs a first entry with hp and radiusPower above 0"},
      {"a bomb that cannot be tapped", untappedBomb, "assets/Prefabs/Cube/TNT.json: the bomb block has no TapToTNT"},
      {"a pickaxe without its model", noModel, "pickaxe \"Level_1\" has no model Prefabs/Pickaxe/Level_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto errors = TapErrors(c.parts);
    if (!c.error) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST(MapAssetRulesTest, TheShippedBlocksBombAndPickaxesPass) {
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS));
  // the whole tree: the scenes' own classes (the sandbox's) are not this folder's to know
  Engine::AssetLint::CheckAll(game.Rt());
  for (const auto& error : game.Errors())
    if (Concerns(error)) ADD_FAILURE() << error;
}

}  // namespace

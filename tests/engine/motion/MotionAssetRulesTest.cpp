// Motion asset rules: a state playing a clip of another name is an error; two players in one
// model tree are a warning; a well-formed model passes.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"
#include "engine/motion/Motion.h"
#include "engine/motion/MotionAssetRules.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Writes small motion sets and models into a temporary folder and counts what the asset rules
// report for each model. Types and rules are registered first, then the files are written, and a
// runtime over that folder checks them. Each model has its own summary, so the counts do not mix.
// In this set only the state 'Hit' breaks the naming rule, as it plays 'Swing'.
constexpr const char* kSet = R"({"clips": [{"name": "Attack", "length": 1, "loop": true}, {"name": "Swing", "length": 1}],
  "states": [{"name": "Attack", "clip": "Attack"}, {"name": "Hit", "clip": "Swing"}]})";
constexpr const char* kGoodSet = R"({"clips": [{"name": "Attack", "length": 1}], "states": [{"name": "Attack", "clip": "Attack"}]})";

// Puts a player on the root node and, with twoPlayers, the same player again on a child 'Hand', so
// both lie in one tree.
std::string Model(const char* set, bool twoPlayers) {
  const std::string player = std::string(R"({"type": "MotionPlayer", "fields": {"set": ")") + set + R"("}})";
  std::string hand = twoPlayers ? R"(, "children": [{"name": "Hand", "attachments": [)" + player + "]}]" : "";
  return R"({"node": {"name": "Model", "attachments": [)" + player + "]" + hand + "}}";
}

TEST(MotionAssetRulesTest, StatesPlayTheirOwnClipAndOneModelHasOnePlayer) {
  Engine::RegisterMotionTypes(Engine::TypeRegistry::Global());
  Engine::AddMotionAssetRules();
  Testing::TempDir dir;
  dir.Write("Motion/Renamed.json", kSet);
  dir.Write("Motion/Good.json", kGoodSet);
  dir.Write("Motion/RenamedModel.json", Model("Motion/Renamed", false));
  dir.Write("Motion/TwoPlayers.json", Model("Motion/Good", true));
  dir.Write("Motion/GoodModel.json", Model("Motion/Good", false));
  // Declared after dir, so it is destroyed first and the folder object outlives the runtime that
  // reads from it.
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));

  Engine::LintSummary good, renamed, two;
  Engine::AssetLint::CheckFile(game.Rt(), "Motion/GoodModel", good);
  Engine::AssetLint::CheckFile(game.Rt(), "Motion/RenamedModel", renamed);
  Engine::AssetLint::CheckFile(game.Rt(), "Motion/TwoPlayers", two);
  EXPECT_EQ(good.problems + good.warnings, 0);
  EXPECT_EQ(renamed.problems, 1);
  EXPECT_EQ(two.problems, 0);
  EXPECT_EQ(two.warnings, 1);
  // Asserted because the next check reads element 0. The size of 1 also shows that the two-player
  // warning is not logged as an error.
  ASSERT_EQ(game.Errors().size(), 1u);
  EXPECT_EQ(game.Errors()[0],
            "assets/Motion/RenamedModel.json: node 'Model': MotionPlayer: state 'Hit' of assets/Motion/Renamed.json plays "
            "clip 'Swing'; a state plays the clip of its own name");
  EXPECT_TRUE(game.Log().Contains("assets/Motion/TwoPlayers.json: node 'Model': 2 motion players in one tree"));
  Engine::AssetLint::AddRule("motion players", nullptr);
}

}  // namespace

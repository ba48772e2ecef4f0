// The sandbox scene played headless: the core services run together for a minute of game
// time without an error line, the tally is saved, and the same seed replays exactly.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "apps/sandbox/SandboxTally.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/core/Json.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/storage/MemoryPrefStore.h"

namespace {

struct Outcome {
  uint64_t hash = 0;
  Sandbox::TallyRecord saved;
  std::vector<std::string> errors;
  size_t nodes = 0;
};

Outcome Play(uint64_t seed, double seconds) {
  Sandbox::RegisterSandboxTypes();
  auto options = Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS);
  options.seed = seed;
  Testing::TestRuntime game(std::move(options));
  EXPECT_TRUE(game->LoadSceneNow(Sandbox::kSceneName));
  game.Seconds(seconds);
  game->PostAppEvent(Engine::AppEvent::Quit);
  game.Frames(1);
  Outcome out;
  out.hash = game->GetTrace().Hash();
  out.errors = game.Errors();
  out.nodes = game->NodeCount();
  if (auto text = game->GetPrefs().Text(Sandbox::SandboxTally::kKey)) Engine::Json::FromText(*text, out.saved);
  return out;
}

TEST(SandboxPlaythrough, AMinuteOfPlayIsCleanSavedAndRepeatable) {
  const Outcome first = Play(5, 60);
  EXPECT_TRUE(first.errors.empty()) << first.errors.front();
  // the quick digger digs every 0.25 s and the slow one every 1.5 s: about 280 digs a minute
  EXPECT_GT(first.saved.digs, 250);
  int sum = 0;
  for (int n : first.saved.perColumn) sum += n;
  EXPECT_EQ(sum, first.saved.digs);
  // pebbles come back from the pool instead of piling up
  EXPECT_LT(first.nodes, 40u);
  const Outcome again = Play(5, 60);
  EXPECT_EQ(again.hash, first.hash);
  EXPECT_EQ(again.saved.perColumn, first.saved.perColumn);
  EXPECT_NE(Play(6, 60).hash, first.hash);
}

}  // namespace

// Assets by path: exact (case-sensitive) lookup, natural folder order, one line per missing path.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/assets/Assets.h"

namespace {

// Looks up text assets in a temporary folder through an Assets store that each test makes for
// itself. The fixture writes the files with their extensions, while lookups leave the extension
// out. The log feeds a capture sink that the fixture also holds, so a test can count the lines the
// store wrote.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("Data/Map/x_1_10.tsv", "ten");
    dir.Write("Data/Map/x_1_9.tsv", "nine");
    dir.Write("Data/Map/x_1_1.tsv", "one");
    dir.Write("Data/Map/x_2_1.tsv", "two-one");
    dir.Write("Data/Map/Deep/x_0_1.tsv", "deep");
    dir.Write("Data/Map/notes.md", "not a table");
    dir.Write("Prefabs/Cube/Dirt.json", "{}");
    log.AddSink(capture);
  }
  Testing::TempDir dir;
  Engine::Log log;
  std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
};

TEST_F(AssetsTest, FoldersLoadInNaturalOrder) {
  Engine::Assets assets(dir.Path(), log);
  auto all = assets.Folder<Engine::TextAsset>("Data/Map");
  std::vector<std::string> names;
  for (auto& a : all) names.push_back(a->name);
  // Number parts compare as numbers: 9 comes before 10, where plain text order would put x_1_10
  // before x_1_9. The .md file and the Deep subfolder are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"x_1_1", "x_1_9", "x_1_10", "x_2_1"}));
  auto recursive = assets.PathsIn("Data/Map", Engine::TextAsset::Extensions(), true);
  EXPECT_EQ(recursive.front(), "Data/Map/Deep/x_0_1");
  // The recursive listing adds the one table in Deep to the four above.
  EXPECT_EQ(recursive.size(), 5u);
}

TEST_F(AssetsTest, LookupIsCaseSensitiveAndRefusesEscapes) {
  Engine::Assets assets(dir.Path(), log);
  EXPECT_TRUE(assets.Exists<Engine::TextAsset>("Data/Map/x_1_9"));
  EXPECT_FALSE(assets.Exists<Engine::TextAsset>("data/map/x_1_9"));
  EXPECT_FALSE(assets.Exists<Engine::TextAsset>("Data/Map/X_1_9"));
  EXPECT_EQ(assets.Get<Engine::TextAsset>("Data/Map/x_1_9")->text, "nine");
  // Paths are refused by their form: the second would lead back to an existing file, yet its ".."
  // is enough to reject it.
  for (const char* bad : {"../outside", "Data/../Data/Map/x_1_9", "/etc/passwd", "Data//Map/x_1_9", ""})
    EXPECT_FALSE(Engine::Assets::ValidPath(bad)) << bad;
}

TEST_F(AssetsTest, AMissingPathIsOneErrorLine) {
  Engine::Assets assets(dir.Path(), log);
  // Fifty lookups return null each time but leave a single error line, so code that asks every
  // frame does not flood the log.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(assets.Get<Engine::TextAsset>("Data/LevelConfig"), nullptr);
  EXPECT_EQ(capture->Count(Engine::LogLevel::Error), 1);
  EXPECT_TRUE(capture->Contains("Asset data 'Data/LevelConfig' not found (looked for assets/Data/LevelConfig.tsv"));
}

}  // namespace

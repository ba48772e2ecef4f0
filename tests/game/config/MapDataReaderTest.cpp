// Map lookups: map levels and sub-levels wrap around, bad requests are logged, and the
// sub-level order comes from the numbers in the map names.
#include <gtest/gtest.h>

#include "HubTest.h"

namespace {

class MapDataReaderTest : public Testing::HubTest {};

// The fixture has map levels 1 to 3 holding 2, 1 and 4 maps.
TEST_F(MapDataReaderTest, LevelsAndSubLevelsWrapAround) {
  MakeHubs();
  struct Case {
    int level, subLevel;
    const char* expected;  // nullptr: nothing, logged
  };
  const Case cases[] = {
      {1, 1, "Map_1_1"}, {1, 3, "Map_1_1"}, {4, 2, "Map_1_2"}, {6, 4, "Map_3_4"}, {3, 5, "Map_3_1"},
      {0, 1, "Map_3_1"},  // level 0 falls on the last map level
      {2, 0, "Map_2_1"},  // sub-level 0 is the last sub-level
      {-1, 1, nullptr},   {2, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.level << ", " << c.subLevel << ")");
    auto map = config->GetMapData(c.level, c.subLevel);
    if (!c.expected) {
      EXPECT_EQ(map, nullptr);
      continue;
    }
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, c.expected);
  }
  ExpectError("Cannot load map data for level -1 with sub level 1");
  ExpectError("Cannot load map data for level 2 with sub level -1");
  EXPECT_EQ(config->GetSubLevelSize(5), 1);  // map level 2
  EXPECT_EQ(config->GetSubLevelSize(3), 4);
  EXPECT_EQ(config->GetSubLevelSize(0), 4);
  EXPECT_EQ(config->GetSubLevelSize(-2), 0);
  ExpectError("Cannot load map data for level -2 with sub level 0");
  EXPECT_EQ(config->GetMapData(1, 2)->map.size(), 3u);  // the grid rows
}

TEST_F(MapDataReaderTest, WithoutMapsEveryLookupReports) {
  MakeHubs(FixtureCopy({{"Data/Map/Map_1_1.tsv", std::nullopt},
                        {"Data/Map/Map_1_2.tsv", std::nullopt},
                        {"Data/Map/Map_2_1.tsv", std::nullopt},
                        {"Data/Map/Map_3_1.tsv", std::nullopt},
                        {"Data/Map/Map_3_2.tsv", std::nullopt},
                        {"Data/Map/Map_3_3.tsv", std::nullopt},
                        {"Data/Map/Map_3_4.tsv", std::nullopt}}));
  ExpectError("Data/Map: no map assets found");
  EXPECT_EQ(config->GetMapData(7, 2), nullptr);
  ExpectError("Cannot load map data for level 7 with sub level 2");
  EXPECT_EQ(config->GetSubLevelSize(7), 0);
  ExpectError("Cannot load map data for level 7 with sub level 0");
}

TEST_F(MapDataReaderTest, SubLevelsAreOrderedByTheNumbersInTheNames) {
  // natural name order would give Arena_1_2, Map_1_1, Map_1_9, Map_1_10
  MakeHubs(FixtureCopy({{"Data/Map/Map_1_2.tsv", std::nullopt},
                        {"Data/Map/Arena_1_2.tsv", "Rock\n"},
                        {"Data/Map/Map_1_10.tsv", "Rock\n"},
                        {"Data/Map/Map_1_9.tsv", "Rock\n"}}));
  std::vector<std::string> names;
  for (int sub = 1; sub <= 4; ++sub) names.push_back(config->GetMapData(1, sub)->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Map_1_1", "Arena_1_2", "Map_1_9", "Map_1_10"}));
}

TEST_F(MapDataReaderTest, MapNumbersNeedThreeNamePieces) {
  using DataLoader::Runtime::Level::MapDataReader;
  EXPECT_EQ(MapDataReader::MapNumbers("Map_3_2"), std::make_pair(3, 2));
  EXPECT_EQ(MapDataReader::MapNumbers("Map_3_2_old"), std::make_pair(3, 2));
  EXPECT_FALSE(MapDataReader::MapNumbers("Map_3").has_value());
  EXPECT_FALSE(MapDataReader::MapNumbers("My_Map_3_2").has_value());  // a prefix with '_' shifts the pieces
  EXPECT_FALSE(MapDataReader::MapNumbers("Map_3_x").has_value());
}

}  // namespace

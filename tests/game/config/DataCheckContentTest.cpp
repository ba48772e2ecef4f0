// The placement rules of the shipped maps, read straight from the files: each level's first
// map holds one pickup of every weapon the level offers, and every bomb, cage and weapon
// pickup sits in the front half of its map with no block above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Text.h"
#include "game/config/TableText.h"

namespace {

namespace fs = std::filesystem;
using namespace DataLoader::Runtime;

const fs::path kData = fs::path(ORECREW_SOURCE_ASSETS) / "Data";
constexpr size_t kRowsPerLayer = 10;

ParsedTable Read(const fs::path& file, TableShape shape) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  TableReport report;
  ParsedTable table = ParseTable(text.str(), file.filename().string(), shape, report);
  EXPECT_EQ(report.Errors(), 0) << file;
  return table;
}

bool IsSpecial(const std::string& cell) {
  return cell == "TNT" || cell.rfind("Item_W_", 0) == 0 || cell.rfind("Cage_S_", 0) == 0;
}

bool IsBlock(const std::vector<std::string>& row, size_t c) { return c < row.size() && !row[c].empty() && row[c] != "none"; }

TEST(DataCheckContentTest, SpecialsSitOnTopOfTheirStackInTheFrontHalf) {
  int specials = 0;
  for (const auto& entry : fs::directory_iterator(kData / "Map")) {
    const auto rows = Read(entry.path(), TableShape::Grid).rows;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].cells.size(); ++c) {
        if (!IsSpecial(rows[r].cells[c])) continue;
        ++specials;
        const std::string at = entry.path().filename().string() + ":" + std::to_string(rows[r].line) + " cell " + std::to_string(c);
        EXPECT_LT(r % kRowsPerLayer, kRowsPerLayer / 2) << at;
        for (size_t above = r + kRowsPerLayer; above < rows.size(); above += kRowsPerLayer)
          EXPECT_FALSE(IsBlock(rows[above].cells, c)) << at << " has a block above it";
      }
    }
  }
  EXPECT_GT(specials, 100);
}

TEST(DataCheckContentTest, EachLevelsFirstMapHoldsOnePickupPerOfferedWeapon) {
  const auto levels = Read(kData / "LevelConfig.tsv", TableShape::Keyed).rows;
  ASSERT_FALSE(levels.empty());
  for (const auto& row : levels) {
    const std::string map = "Map_" + row.cells.at(0) + "_1.tsv";  // one map level per level
    std::map<std::string, int> pickups;
    for (const auto& line : Read(kData / "Map" / map, TableShape::Grid).rows)
      for (const auto& cell : line.cells) ++pickups[cell];
    for (auto weapon : Engine::Split(row.cells.at(6), ','))
      EXPECT_EQ(pickups[std::string(weapon)], 1) << map << " and " << weapon;
  }
}

}  // namespace

// The data check over the shipped content, and over copies of it broken in one place each.
#include "game/config/DataCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestRuntime.h"
#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using DataLoader::Runtime::DataCheck;
using DataLoader::Runtime::DataCheckResult;

const fs::path kShipped = fs::path(ORECREW_SOURCE_ASSETS);

// The root is the folder that holds Data, not Data itself. Each call opens the assets anew, so a
// copy changed on disk is read as it is now.
DataCheckResult CheckFolder(const fs::path& root) {
  Engine::Log log;
  Engine::Assets assets(root, log);
  return DataCheck::CheckAll(assets);
}

// Turns the problems into their texts, so that a failed comparison prints the whole messages.
std::vector<std::string> Lines(const DataCheckResult& result) {
  std::vector<std::string> out;
  for (const auto& p : result.report.Problems()) out.push_back(p.Text());
  return out;
}

// Binary mode keeps the bytes as they are, line ends and a byte-order mark included. The offsets
// and line counts worked out from this text depend on that.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the text
// is on disk before the check reads it.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(DataCheckTest, ShippedDataHasNoProblem) {
  const auto result = CheckFolder(kShipped);
  EXPECT_EQ(Lines(result), std::vector<std::string>{});
  EXPECT_EQ(result.report.Errors(), 0);
  // Guards against an empty result that comes from finding no files to check.
  EXPECT_GE(result.files, 50);  // 20 maps, 16 tables, 16 unit, item and bomb files, ...
}

// A copy of the shipped data with one thing broken; {line} and {cell} in the expected text
// stand for where the replaced text was found.
struct Broken {
  // Becomes the last part of the test's name, so it may hold letters and digits only and must be
  // unique in the list.
  const char* name;
  std::string file;  // under Data/
  std::string find, replace;
  // When this is set, file, find and replace are not looked at, and expected is used as written,
  // without filling in {line} or {cell}.
  std::function<void(const fs::path& data)> edit;  // instead of find/replace
  std::string expected;
};

// Found by GoogleTest when it prints a parameter. Without it a failure would show the struct as
// raw bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

// Replaces every occurrence and does nothing if the key is absent. The loop ends because the
// number put in never contains the key.
void Substitute(std::string& text, const std::string& key, int value) {
  for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), std::to_string(value));
}

// The file is laid out anew by dump, which is harmless here because the messages for JSON files
// name a member path and not a line.
void EditJson(const fs::path& file, const std::function<void(Engine::Json::Value&)>& change) {
  auto json = Engine::Json::Value::parse(ReadText(file));
  change(json);
  WriteText(file, json.dump(2));
}

class DataCheckBrokenTest : public ::testing::TestWithParam<Broken> {};

// Copies the shipped data, breaks one thing in the copy and expects exactly one problem with
// exactly this text. A second message caused by the same break fails the case as well.
TEST_P(DataCheckBrokenTest, GivesExactlyItsProblem) {
  const Broken& c = GetParam();
  Testing::TempDir dir;
  fs::copy(kShipped / "Data", dir.Path() / "Data", fs::copy_options::recursive);
  const fs::path data = dir.Path() / "Data";
  std::string expected = c.expected;
  if (c.edit) {
    c.edit(data);
  } else {
    std::string text = ReadText(data / c.file);
    // Takes the first match only, so a find text needs enough of its neighbouring cells to hit the
    // intended row.
    const size_t at = text.find(c.find);
    // Has to stop the test: replacing at npos would throw.
    ASSERT_NE(at, std::string::npos) << c.file << " no longer holds \"" << c.find << "\": update the case";
    // A find text often starts with the separator before the cell. For "\n3\tOgre\t" the match
    // begins on the newline of the row above, and without the step past it the line would come out
    // one too low. For "\t500\t150\t" it makes the leading tab count, which gives cell 3.
    const size_t mark = at + (c.find.front() == '\n' || c.find.front() == '\t' ? 1 : 0);  // the changed cell
    // Searching back from mark - 1 also finds a newline directly before the mark, so a changed
    // first cell gives lineStart equal to mark and cell 0.
    const size_t lineStart = mark == 0 ? 0 : text.rfind('\n', mark - 1) + 1;  // npos + 1 is 0
    // Counts a character from the given start up to, but not including, the mark.
    auto count = [&](size_t from, char what) {
      return static_cast<int>(std::count(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(mark), what));
    };
    // Lines are numbered from 1 and cells from 0, as in the messages. Both are counted before the
    // text is replaced, so a replacement with more or fewer tabs cannot shift them.
    Substitute(expected, "{line}", 1 + count(0, '\n'));
    Substitute(expected, "{cell}", count(lineStart, '\t'));
    text.replace(at, c.find.size(), c.replace);
    WriteText(data / c.file, text);
  }
  EXPECT_EQ(Lines(CheckFolder(dir.Path())), std::vector<std::string>{expected});
}

// The header without its leading '#'. The HeaderMismatch case cuts it at 12, the length of
// "level\tbossId", to put the shorter "boss" in front of the rest.
const std::string kLevelHeader = "level\tbossId\tbossLevel\tmoney\ttime\tunlockSkillId\tconfigWeapon\tofflineReward";

INSTANTIATE_TEST_SUITE_P(
    Cases, DataCheckBrokenTest,
    ::testing::Values(
        Broken{"MissingAsset", "", "", "", [](const fs::path& d) { fs::remove(d / "LevelConfig.tsv"); },
               "Data/LevelConfig.tsv: missing asset"},
        Broken{"HeaderMismatch", "LevelConfig.tsv", "#level\tbossId\t", "#level\tboss\t", {},
               "Data/LevelConfig.tsv:1: header mismatch: expected \"#" + kLevelHeader + "\", got \"#level\tboss" +
                   kLevelHeader.substr(12) + "\""},
        Broken{"ShortRow", "LevelConfig.tsv", "\tItem_W_Laser,Item_W_Meteorite\t30\n", "\tItem_W_Laser,Item_W_Meteorite\n", {},
               "Data/LevelConfig.tsv:{line}: cell 7 (offlineReward): missing column (row has 7 cells, needs 8)"},
        Broken{"NotANumber", "LevelConfig.tsv", "\t500\t150\t", "\t1,500\t150\t", {},
               "Data/LevelConfig.tsv:{line}: cell 3 (money): not a whole number: \"1,500\""},
        Broken{"DuplicateKey", "", "", "",
               [](const fs::path& d) { WriteText(d / "SKillBoss.tsv", ReadText(d / "SKillBoss.tsv") + "Up_TapDmg_01\t10\tAgain\n"); },
               "Data/SKillBoss.tsv:10: cell 0 (id): duplicate key \"Up_TapDmg_01\" (first on line 2)"},
        Broken{"LevelsOutOfOrder", "LevelConfig.tsv", "\n3\tOgre\t", "\n30\tOgre\t", {},
               "Data/LevelConfig.tsv:{line}: cell 0 (level): levels must be 1..N in order: expected 3, got 30"},
        Broken{"UnknownWeapon", "LevelConfig.tsv", "\tItem_W_Aka,Item_W_Laser\t", "\tItem_W_Aka,Item_W_Lazer\t", {},
               "Data/LevelConfig.tsv:{line}: cell 6 (configWeapon): unknown item id \"Item_W_Lazer\" (not in "
               "Data/Item/DataItem.json)"},
        Broken{"EmptyListEntry", "LevelConfig.tsv", "\tItem_W_Aka,Item_W_Laser\t", "\tItem_W_Aka,,Item_W_Laser\t", {},
               "Data/LevelConfig.tsv:{line}: cell 6 (configWeapon): empty or spaced list entry in \"Item_W_Aka,,Item_W_Laser\""},
        Broken{"UnknownSkill", "LevelConfig.tsv", "\tUp_TapDmg_01\t", "\tUp_TapDmg_1\t", {},
               "Data/LevelConfig.tsv:{line}: cell 5 (unlockSkillId): unknown skill id \"Up_TapDmg_1\" (not in "
               "Data/SKillBoss.tsv)"},
        Broken{"MalformedCost", "ShopSoliders.tsv", "\tLand:30\t", "\tLand-30\t", {},
               "Data/ShopSoliders.tsv:{line}: cell 5 (itemsUnlock): malformed entry \"Land-30\" (expected id:amount)"},
        Broken{"MalformedState", "Resource.tsv", "\t10-Money-10\t", "\t10-Money\t", {},
               "Data/Resource.tsv:{line}: cell {cell}: malformed state \"10-Money\" (expected hp-dropIds-amounts)"},
        Broken{"DropsWithoutAmounts", "Resource.tsv", "\t10-Money,Land-10,1", "\t10-Money,Land-10", {},
               "Data/Resource.tsv:{line}: cell {cell}: state has 2 drop ids but 1 amount: \"10-Money,Land-10\""},
        Broken{"RateRowWithoutRates", "",  "", "",
               [](const fs::path& d) {
                 std::string text = ReadText(d / "ResourceRate.tsv");
                 // The search starts at the newline, so only a row beginning with Iron matches.
                 // The + 1 then moves to its first letter.
                 const size_t at = text.find("\nIron\t3\t") + 1;
                 // "Iron\t3" is 6 characters long. All that follows up to the newline is erased,
                 // which leaves the row with its first two cells and no rates.
                 text.erase(at + 6, text.find('\n', at) - (at + 6));
                 WriteText(d / "ResourceRate.tsv", text);
               },
               "Data/ResourceRate.tsv:5: row \"Iron\" has no rates (needs at least one)"},
        Broken{"BadMapName", "", "", "", [](const fs::path& d) { fs::copy(d / "Map/Map_1_1.tsv", d / "Map/Map1_1.tsv"); },
               "Data/Map: asset name \"Map1_1\" must be <prefix>_<level>_<sub>"},
        Broken{"MapLevelGap", "", "", "",
               [](const fs::path& d) {
                 // Both maps of level 4 have to go. With one of them left the level would still be
                 // present and there would be no gap.
                 fs::remove(d / "Map/Map_4_1.tsv");
                 fs::remove(d / "Map/Map_4_2.tsv");
               },
               "Data/Map: map levels must be 1..N without gaps: level 4 is missing"},
        Broken{"TooManyCells", "", "", "",
               [](const fs::path& d) {
                 std::string text = ReadText(d / "Map/Map_2_1.tsv");
                 size_t end = 0;
                 for (int line = 0; line < 3; ++line) end = text.find('\n', end) + 1;
                 text.insert(end - 1, "\tDirt");
                 WriteText(d / "Map/Map_2_1.tsv", text);
               },
               "Data/Map/Map_2_1.tsv:3: cell 6: too many cells (row has 7, at most 6)"},
        Broken{"UnknownBlock", "Map/Map_1_1.tsv", "Dirt\t", "Dirtt\t", {},
               "Data/Map/Map_1_1.tsv:{line}: cell {cell}: unknown block \"Dirtt\" (no row in Data/Resource.tsv)"},
        Broken{"ByteOrderMark", "SKillBoss.tsv", "#", "\xEF\xBB\xBF#", {}, "Data/SKillBoss.tsv:1: byte-order mark not allowed"},
        Broken{"QuotedCell", "PickaxeShop.tsv", "\nLevel_7\t", "\n\"Level_7\"\t", {},
               "Data/PickaxeShop.tsv:{line}: cell 0: quoted cell not supported: export as plain TSV"},
        Broken{"UnknownUnitMember", "", "", "",
               [](const fs::path& d) { EditJson(d / "Units/Miner.json", [](auto& j) { j["data"][0]["info"]["colour"] = 1; }); },
               "Data/Units/Miner.json: data[0].info.colour: unknown member"},
        Broken{"MinerStopsShortOfTheBlock", "", "", "",
               [](const fs::path& d) {
                 // Just the lower bound is broken: 1.2 is under the 1.5 that the message names.
                 EditJson(d / "Units/Miner.json", [](auto& j) { j["data"][0]["target"]["distance"] = 1.2; });
               },
               "Data/Units/Miner.json: data[0].target.distance: out of range: 1.2 (must be >= 1.5)"},
        Broken{"WeaponPickupMissing", "Map/Map_1_1.tsv", "Item_W_Aka", "Dirt", {},
               "Data/Map/Map_1_1.tsv: level 1 offers \"Item_W_Aka\": its first map must hold one pickup of it, holds 0"},
        Broken{"BombInTheBackHalf", "", "", "",
               [](const fs::path& d) {  // the last line is the back row of the top layer
                 std::string text = ReadText(d / "Map/Map_4_1.tsv");
                 // Starting at size - 2 skips the newline that ends the file, so the search finds
                 // the one before the last row.
                 const size_t last = text.rfind('\n', text.size() - 2) + 1;
                 text.replace(last, text.find('\t', last) - last, "TNT");
                 WriteText(d / "Map/Map_4_1.tsv", text);
               },
               "Data/Map/Map_4_1.tsv:20: cell 0: \"TNT\" must be in the front half of the map (row 10 of 10 in its layer)"}),
    [](const ::testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

}  // namespace

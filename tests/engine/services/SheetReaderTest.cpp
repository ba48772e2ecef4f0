// Spreadsheet ranges in A1 notation, and cutting them out of local TSV and CSV exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/Failure.h"
#include "engine/services/SheetReader.h"

namespace {

using Engine::SheetRange;
using Engine::SheetRows;
// Checks the two steps of a sheet read: turning a range text into bounds, and using bounds to cut
// rows out of exported files. The first half feeds a table of texts to SheetRange::Parse, where a
// case without a range must be refused with a message. The second half asks one FolderSheetReader
// for ranges of a fixture book and compares whole rows, then checks that a range or book it cannot
// serve throws Engine::Failure.
constexpr int kOpen = SheetRange::kOpen;

struct RangeCase {
  const char* text;
  std::optional<SheetRange> range;
};

class SheetRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SheetRangeTest, Parses) {
  const auto& c = GetParam();
  std::string problem;
  const auto parsed = SheetRange::Parse(c.text, &problem);
  EXPECT_EQ(parsed, c.range) << c.text;
  // Result and message exclude each other: a parsed range leaves the message empty, a refused one
  // must fill it.
  EXPECT_EQ(problem.empty(), c.range.has_value()) << problem;
}

// The four numbers are first column, first row, last column and last row, counted from zero with
// both ends included. D20 therefore ends at 3, 19, and AA is column 26. A side the text leaves out
// is kOpen, so A2:E starts at row 1 and has no last row.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetRangeTest,
    ::testing::Values(RangeCase{"Sheet1!A1:D20", SheetRange{"Sheet1", 0, 0, 3, 19}},
                      RangeCase{"Levels!A2:E", SheetRange{"Levels", 0, 1, 4, kOpen}},
                      RangeCase{"Levels!b2:c3", SheetRange{"Levels", 1, 1, 2, 2}},
                      RangeCase{"'My sheet'!B:C", SheetRange{"My sheet", 1, 0, 2, kOpen}},
                      RangeCase{"'It''s!'!C4", SheetRange{"It's!", 2, 3, 2, 3}},
                      RangeCase{"Sheet1!3:5", SheetRange{"Sheet1", 0, 2, kOpen, 4}},
                      RangeCase{"Sheet1!AA10:AB11", SheetRange{"Sheet1", 26, 9, 27, 10}},
                      RangeCase{"Sheet1", SheetRange{"Sheet1", 0, 0, kOpen, kOpen}}, RangeCase{"Sheet1!", std::nullopt},
                      RangeCase{"!A1", std::nullopt}, RangeCase{"", std::nullopt}, RangeCase{"Sheet1!A0", std::nullopt},
                      RangeCase{"Sheet1!B2:A1", std::nullopt}, RangeCase{"Sheet1!A1:", std::nullopt},
                      RangeCase{"Sheet1!C", std::nullopt}, RangeCase{"'Open!A1", std::nullopt},
                      RangeCase{"Sheet1!ABCD1", std::nullopt}, RangeCase{"Sheet1!1A", std::nullopt},
                      RangeCase{"Sheet1!A-1", std::nullopt}));

class FolderSheetReaderTest : public ::testing::Test {
 protected:
  Engine::FolderSheetReader reader{Testing::FixtureAssets() / "Services" / "Sheets"};
};

TEST_F(FolderSheetReaderTest, RangesCutRowsAndCells) {
  struct Case {
    const char* range;
    SheetRows rows;
  };
  // World!E1:E4 shows both rules below at once: row 2 has no note and stays as an empty row, while
  // row 4 is empty at the end and is dropped, so four rows asked for give three.
  const std::vector<Case> cases = {
      // trailing empty cells and rows are dropped, an empty row inside the range stays
      {"World!A2:E", {{"rock", "Rock", "1.5", "True"}, {"gold", "Gold", "0.25", "False", "shiny"}, {}, {"sand", "Sand", "2", "True"}}},
      {"World!B2:C3", {{"Rock", "1.5"}, {"Gold", "0.25"}}},
      {"World!E1:E4", {{"note"}, {}, {"shiny"}}},
      {"World!A7:D9", {}},
      {"Shop!A2:C", {{"p1", "Iron, Pick", "gold:2,rock:10"}, {"p2", "Say \"hi\"", "line one\nline two"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(reader.Values("Book", c.range), c.rows) << c.range;
}

TEST_F(FolderSheetReaderTest, UnservableRangesThrow) {
  for (const char* range : {"Missing!A1:B2", "World!Z0", "../Book!A1"}) {
    EXPECT_THROW(reader.Values("Book", range), Engine::Failure) << range;
  }
  EXPECT_THROW(reader.Values("..", "World!A1"), Engine::Failure);
}

}  // namespace

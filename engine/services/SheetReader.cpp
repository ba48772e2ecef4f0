// A1 range parsing, TSV/CSV parsing, and cutting a range out of a local sheet export.
#include "engine/services/SheetReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Failure.h"
#include "engine/core/Numbers.h"

namespace Engine {

namespace {

constexpr int kMaxRow = 10'000'000;

std::optional<SheetRange> Fail(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  return std::nullopt;
}

// A side the text leaves out stays kOpen, so "B" sets just the column and "12" just the row; Parse
// decides what an open side means.
struct CellRef {
  int column = SheetRange::kOpen;  // 0-based
  int row = SheetRange::kOpen;     // 0-based
};

// "B12", "B" or "12"; nothing for anything else.
std::optional<CellRef> ParseRef(std::string_view text) {
  size_t letters = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters]))) ++letters;
  // Three letters reach "ZZZ", column 18277 from 0; the limit also keeps the sum below from
  // overflowing on a long word.
  if (letters > 3) return std::nullopt;
  CellRef ref;
  if (letters > 0) {
    int column = 0;
    // Letters count as digits 1 to 26 with no zero: "AB" gives 1 * 26 + 2 = 28, which becomes 27
    // after the step to counting from 0.
    for (size_t i = 0; i < letters; ++i) column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ref.column = column - 1;
  }
  const std::string_view digits = text.substr(letters);
  if (!digits.empty()) {
    const auto row = ParseInt32(digits);
    // Rows are written from 1, so "B0" is refused. The sign test turns away "B+2" even if the
    // number parser would accept the sign.
    if (!row || *row < 1 || *row > kMaxRow || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    ref.row = *row - 1;
  }
  if (letters == 0 && digits.empty()) return std::nullopt;
  return ref;
}

bool SafeName(std::string_view name) {
  // The length 3 is given explicitly because the list ends in a NUL character, which would
  // otherwise end the literal and drop out of the search.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::optional<SheetRange> SheetRange::Parse(std::string_view text, std::string* problem) {
  SheetRange range;
  std::string_view cells;
  if (!text.empty() && text.front() == '\'') {
    size_t i = 1;
    for (; i < text.size(); ++i) {
      // Inside quotes a doubled quote stands for one: "'It''s'!A1" names the sheet It's. A single
      // quote ends the name and leaves i on it.
      if (text[i] != '\'') {
        range.sheet += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == '\'') {
        range.sheet += '\'';
        ++i;
      } else {
        break;
      }
    }
    if (i >= text.size()) return Fail(problem, fmt::format("range '{}': the quoted sheet name is not closed", text));
    const std::string_view rest = text.substr(i + 1);
    // A quoted name may stand alone for the whole sheet, but whatever follows it must begin with
    // '!'.
    if (!rest.empty() && rest.front() != '!') return Fail(problem, fmt::format("range '{}': expected '!' after the sheet name", text));
    cells = rest.empty() ? rest : rest.substr(1);
    if (!rest.empty() && cells.empty()) return Fail(problem, fmt::format("range '{}': no cells after '!'", text));
  } else {
    const size_t bang = text.find('!');
    range.sheet = std::string(text.substr(0, bang));
    if (bang != std::string_view::npos) {
      cells = text.substr(bang + 1);
      if (cells.empty()) return Fail(problem, fmt::format("range '{}': no cells after '!'", text));
    }
  }
  if (range.sheet.empty()) return Fail(problem, fmt::format("range '{}' names no sheet", text));
  if (cells.empty()) return range;  // the whole sheet

  const size_t colon = cells.find(':');
  const auto start = ParseRef(cells.substr(0, colon));
  if (!start) return Fail(problem, fmt::format("range '{}': '{}' is not a cell", text, cells.substr(0, colon)));
  if (colon == std::string_view::npos) {
    // Without a colon both sides are required, so "Sheet1!B" is an error while "Sheet1!B:B" is the
    // whole column.
    if (start->column == kOpen || start->row == kOpen)
      return Fail(problem, fmt::format("range '{}': a single cell needs a column and a row", text));
    range.firstColumn = range.lastColumn = start->column;
    range.firstRow = range.lastRow = start->row;
    return range;
  }
  const auto end = ParseRef(cells.substr(colon + 1));
  if (!end) return Fail(problem, fmt::format("range '{}': '{}' is not a cell", text, cells.substr(colon + 1)));
  // An open start means the first column or row, while an open end stays kOpen. "A2:E" thus
  // becomes columns 0 to 4 and rows from 1 on, and "3:5" becomes rows 2 to 4 in all columns.
  range.firstColumn = start->column == kOpen ? 0 : start->column;
  range.firstRow = start->row == kOpen ? 0 : start->row;
  range.lastColumn = end->column;
  range.lastRow = end->row;
  if ((range.lastColumn != kOpen && range.lastColumn < range.firstColumn) || (range.lastRow != kOpen && range.lastRow < range.firstRow))
    return Fail(problem, fmt::format("range '{}' ends before it starts", text));
  return range;
}

SheetRows FolderSheetReader::ParseTable(std::string_view text, char separator) {
  // A UTF-8 byte order mark would otherwise become part of the first cell and keep an opening
  // quote there from being recognised.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const bool quotes = separator == ',';
  SheetRows rows;
  std::vector<std::string> row;
  std::string cell;
  bool cellStarted = false;  // something (even "") was read for the current cell
  auto endCell = [&] {
    row.push_back(std::move(cell));
    // A moved-from string has no specified content, so it is cleared before the next cell is built
    // in it.
    cell.clear();
    cellStarted = false;
  };
  auto endRow = [&] {
    endCell();
    rows.push_back(std::move(row));
    row.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A quote opens a quoted cell only as its first character; later ones are ordinary text, so
    // a"b is kept as it is.
    if (quotes && c == '"' && !cellStarted && cell.empty()) {
      cellStarted = true;
      // Separators and line breaks in here belong to the cell. If the closing quote is missing,
      // the cell runs to the end of the text.
      for (++i; i < text.size(); ++i) {
        if (text[i] != '"') {
          cell += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          break;
        }
      }
    } else if (c == separator) {
      endCell();
    } else if (c == '\n' || c == '\r') {
      // "\r\n" counts as one line end; handling its halves separately would add an empty row after
      // each line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (cellStarted || !cell.empty() || !row.empty()) endRow();  // a last line without its newline
  return rows;
}

SheetRows FolderSheetReader::Values(std::string_view spreadsheet, std::string_view rangeText) {
  std::string problem;
  const auto range = SheetRange::Parse(rangeText, &problem);
  if (!range) throw Failure("Sheets: " + problem);
  if (!SafeName(spreadsheet) || !SafeName(range->sheet))
    throw Failure(fmt::format("Sheets: '{}' / '{}' is not a spreadsheet and sheet name", spreadsheet, range->sheet));
  // The extension is appended to the full name rather than replaced, so a sheet called "v1.2"
  // keeps its ".2".
  const auto base = _folder / std::string(spreadsheet) / range->sheet;
  std::filesystem::path file;
  char separator = '\t';
  std::error_code ec;
  if (std::filesystem::is_regular_file(base.string() + ".tsv", ec)) {
    file = base.string() + ".tsv";
  } else if (std::filesystem::is_regular_file(base.string() + ".csv", ec)) {
    file = base.string() + ".csv";
    separator = ',';
  } else {
    throw Failure(fmt::format("Sheets: no sheet '{}' in spreadsheet '{}' (looked for {}.tsv and .csv)", range->sheet, spreadsheet,
                              base.string()));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Failure(fmt::format("Sheets: cannot read {}", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  const SheetRows all = ParseTable(text.str(), separator);

  SheetRows out;
  // The inclusive last row becomes an exclusive end, capped at the rows present. A range that
  // starts below the table gives an empty result, not a Failure.
  const size_t rowEnd = range->lastRow == SheetRange::kOpen ? all.size() : std::min(all.size(), static_cast<size_t>(range->lastRow) + 1);
  for (size_t r = static_cast<size_t>(range->firstRow); r < rowEnd; ++r) {
    const auto& source = all[r];
    std::vector<std::string> cells;
    const auto columnEnd = range->lastColumn == SheetRange::kOpen ? source.size() : static_cast<size_t>(range->lastColumn) + 1;
    // Rows can differ in length, so the end is capped for each one; a row shorter than the first
    // column gives an empty row.
    for (size_t c = static_cast<size_t>(range->firstColumn); c < std::min(columnEnd, source.size()); ++c) cells.push_back(source[c]);
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    // Empty rows are kept here so the rows after them hold their positions; just those at the end
    // are dropped below.
    out.push_back(std::move(cells));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

}  // namespace Engine

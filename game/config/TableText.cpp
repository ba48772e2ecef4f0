// Table text: line splitting with the strict rules, header checks and the cell grammar.
#include "game/config/TableText.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

namespace DataLoader::Runtime {

// Turns table text into rows of cells, and cells into typed values. ParseTable splits the text,
// CheckHeader compares the header with the expected columns, and a CellReader reads one row cell
// by cell. Problems do not stop the work but gather in a TableReport, where only errors are
// counted, not warnings. The cell readers build on each other, IdAmounts on List, List on Text and
// Text on Needs; when one returns nothing, the error is already in the report.
std::string TableProblem::Text() const {
  std::string out = line > 0 ? fmt::format("{}:{}", file, line) : file;
  if (!where.empty()) out += ": " + where;
  return out + ": " + problem;
}

void TableReport::Error(std::string file, int line, std::string where, std::string problem) {
  _problems.push_back({std::move(file), line, std::move(where), std::move(problem), false});
  ++_errors;
}

void TableReport::Warning(std::string file, int line, std::string where, std::string problem) {
  _problems.push_back({std::move(file), line, std::move(where), std::move(problem), true});
}

void TableReport::LogTo(Engine::Log& log) const {
  for (const auto& p : _problems) {
    if (p.warning) log.Warning(p.Text());
    else log.Error(p.Text());
  }
}

// Recounts the errors while copying, so the warnings of the other report stay uncounted. The
// argument must be a different report, because its list is walked while this one grows.
void TableReport::Append(const TableReport& other) {
  for (const auto& p : other._problems) {
    _problems.push_back(p);
    if (!p.warning) ++_errors;
  }
}

// Splits all lines first and judges them in a second loop, so that blank lines at the end can be
// dropped before a blank line counts as an error. Rows are returned even when errors were
// reported; the caller has to check the report.
ParsedTable ParseTable(std::string_view text, std::string file, TableShape shape, TableReport& report) {
  ParsedTable table;
  table.file = std::move(file);
  // The mark is an error but is still cut off; otherwise the first line would not start with '#'
  // and the header would be missed as well.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
    report.Error(table.file, 1, "", "byte-order mark not allowed");
    text.remove_prefix(3);
  }
  std::vector<TableLine> lines;
  int lineNumber = 0;
  size_t start = 0;
  // A final line break starts no further line: "a\nb\n" gives two lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // Lets files with CRLF line ends parse like those with plain LF.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++lineNumber;
    TableLine line{lineNumber, {}};
    size_t cellStart = 0;
    // Empty cells between tabs are kept, so later cells hold their index: "a\t\tb" gives three
    // cells. An empty line gives one empty cell, which the trim below removes.
    while (true) {
      const size_t tab = raw.find('\t', cellStart);
      line.cells.emplace_back(raw.substr(cellStart, tab == std::string_view::npos ? std::string_view::npos : tab - cellStart));
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    while (!line.cells.empty() && line.cells.back().empty()) line.cells.pop_back();  // a row ends at its last non-empty cell
    lines.push_back(std::move(line));
    start = end + 1;
  }
  while (!lines.empty() && lines.back().cells.empty()) lines.pop_back();  // trailing blank lines
  for (auto& line : lines) {
    if (!line.cells.empty() && !line.cells[0].empty() && line.cells[0][0] == '#') {
      // Only the first '#' line ahead of all rows becomes the header, stored without the '#'.
      // Later '#' lines are skipped.
      if (!table.header && table.rows.empty()) {
        line.cells[0].erase(0, 1);
        table.header = std::move(line);
      }
      continue;  // a comment
    }
    // In a shape other than Keyed, a blank line falls through and is stored as a row without
    // cells.
    if (line.cells.empty()) {
      if (shape == TableShape::Keyed) {
        report.Error(table.file, line.line, "", "blank line inside the table");
        continue;
      }
    }
    bool quoted = false;
    for (size_t c = 0; c < line.cells.size(); ++c) {
      if (!line.cells[c].empty() && line.cells[c][0] == '"') {
        report.Error(table.file, line.line, fmt::format("cell {}", c), "quoted cell not supported: export as plain TSV");
        quoted = true;
      }
    }
    // A row with a quoted cell is left out, after each of its quoted cells has been reported.
    if (!quoted) table.rows.push_back(std::move(line));
  }
  return table;
}

bool CheckHeader(const ParsedTable& table, const std::vector<std::string_view>& expected, TableReport& report) {
  auto joined = [](const auto& names) {
    std::string out = "#";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? "\t" : "") + std::string(names[i]);
    return out;
  };
  if (!table.header) {
    report.Error(table.file, 1, "", fmt::format("missing header line: expected \"{}\"", joined(expected)));
    return false;
  }
  const auto& got = table.header->cells;
  bool ok = true;
  // A last "…" is a marker, not a column name. For "id", "states", "…" the fixed count is 2: a
  // header of id, states and more passes, and one of id alone fails.
  const bool open = !expected.empty() && expected.back() == "…";
  const size_t fixed = open ? expected.size() - 1 : expected.size();
  if (got.size() < fixed || (!open && got.size() != fixed)) ok = false;
  // The size test above must come first: it clears ok for a short header, which keeps this loop
  // from reading past its end.
  for (size_t i = 0; ok && i < fixed; ++i) ok = got[i] == expected[i];
  if (!ok) {
    report.Error(table.file, table.header->line, "",
                 fmt::format("header mismatch: expected \"{}\", got \"{}\"", joined(expected), joined(got)));
  }
  return ok;
}

// Takes an optional minus and at least one digit: "-7" and "007" pass, while "", "-" and "+7"
// fail. The range is not looked at.
bool IsWholeNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Digits are required on both sides of a point: "-1.25" and "3" pass, while ".5", "5." and "1e3"
// fail.
bool IsRealNumber(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return IsWholeNumber(text);
  const std::string_view whole = text.substr(0, point), fraction = text.substr(point + 1);
  if (fraction.empty() || !IsWholeNumber(whole)) return false;
  for (char c : fraction)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<int32_t> ParseWhole(std::string_view text) {
  if (!IsWholeNumber(text)) return std::nullopt;
  return Engine::ParseInt32(text);
}

std::optional<double> ParseRealCell(std::string_view text) {
  if (!IsRealNumber(text)) return std::nullopt;
  return Engine::ParseReal(text);
}

std::string CellReader::Where(size_t cell, std::string_view field) const {
  return field.empty() ? fmt::format("cell {}", cell) : fmt::format("cell {} ({})", cell, field);
}

void CellReader::Error(size_t cell, std::string_view field, std::string problem) {
  _report.Error(_file, _row.line, Where(cell, field), std::move(problem));
}

void CellReader::Warning(size_t cell, std::string_view field, std::string problem) {
  _report.Warning(_file, _row.line, Where(cell, field), std::move(problem));
}

void CellReader::RowError(std::string problem) { _report.Error(_file, _row.line, "", std::move(problem)); }

// The first argument is a count and the second an index: reading cell 3 needs 4 cells. As
// ParseTable trims empty cells at the end of a row, an empty last cell is also reported as
// missing.
bool CellReader::Needs(size_t cells, size_t forCell, std::string_view field) {
  if (_row.cells.size() >= cells) return true;
  Error(forCell, field, fmt::format("missing column (row has {} cells, needs {})", _row.cells.size(), cells));
  return false;
}

std::optional<std::string> CellReader::Text(size_t cell, std::string_view field) {
  if (!Needs(cell + 1, cell, field)) return std::nullopt;
  return _row.cells[cell];
}

std::optional<int32_t> CellReader::Whole(size_t cell, std::string_view field) {
  if (!Needs(cell + 1, cell, field)) return std::nullopt;
  const std::string& text = _row.cells[cell];
  auto value = ParseWhole(text);
  if (!value) {
    // The form of the text picks the message: "99999999999" is out of range, "12a" is not a whole
    // number.
    Error(cell, field, IsWholeNumber(text) ? fmt::format("out of range: \"{}\"", text)
                                           : fmt::format("not a whole number: \"{}\"", text));
  }
  return value;
}

std::optional<double> CellReader::Real(size_t cell, std::string_view field) {
  if (!Needs(cell + 1, cell, field)) return std::nullopt;
  const std::string& text = _row.cells[cell];
  auto value = ParseRealCell(text);
  if (!value) Error(cell, field, fmt::format("not a number: \"{}\"", text));
  return value;
}

std::optional<double> CellReader::IntegralReal(size_t cell, std::string_view field) {
  auto value = Real(cell, field);
  // The cast cuts off the fraction, so 3.5 becomes 3, differs and is refused, while "3.0" passes.
  if (value && *value != static_cast<double>(static_cast<int64_t>(*value))) {
    Error(cell, field, fmt::format("not a whole number: \"{}\"", _row.cells[cell]));
    return std::nullopt;
  }
  return value;
}

std::optional<std::vector<std::string>> CellReader::List(size_t cell, std::string_view field) {
  auto text = Text(cell, field);
  if (!text) return std::nullopt;
  std::vector<std::string> pieces;
  size_t start = 0;
  bool ok = true;
  while (true) {
    const size_t comma = text->find(',', start);
    std::string piece = text->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The loop goes on after a bad piece, and one error then quotes the whole cell. "a,,b" and
    // "a," both contain an empty piece and are refused.
    if (piece.empty() || piece.find(' ') != std::string::npos) ok = false;
    pieces.push_back(std::move(piece));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!ok) {
    Error(cell, field, fmt::format("empty or spaced list entry in \"{}\"", *text));
    return std::nullopt;
  }
  return pieces;
}

std::optional<std::vector<IdAmount>> CellReader::IdAmounts(size_t cell, std::string_view field) {
  auto entries = List(cell, field);
  if (!entries) return std::nullopt;
  std::vector<IdAmount> out;
  for (const auto& entry : *entries) {
    const size_t colon = entry.find(':');
    std::optional<int32_t> amount;
    // Needs a non-empty id before the first colon and a whole number after it: ":5" fails, and so
    // does "a:1:2", because "1:2" is not a number.
    if (colon != std::string::npos && colon > 0) amount = ParseWhole(std::string_view(entry).substr(colon + 1));
    // Zero is a valid amount; a negative one is refused. One bad entry discards the whole list.
    if (!amount || *amount < 0) {
      Error(cell, field, fmt::format("malformed entry \"{}\" (expected id:amount)", entry));
      return std::nullopt;
    }
    out.push_back({entry.substr(0, colon), *amount});
  }
  return out;
}

}  // namespace DataLoader::Runtime

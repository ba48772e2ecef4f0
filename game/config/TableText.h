// The table text format and its one cell grammar, shared by the loader and the data check.
// Tables are tab-separated text: cells are the exact text between tabs (no trimming, no
// quoting), a row ends at its last non-empty cell, a line whose first cell starts with '#'
// is a header (the first one names the columns) or a comment. Numbers are plain decimals
// with a point: no sign '+', no exponent, no separators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Log;
}

namespace DataLoader::Runtime {

// One problem in a table: "Data/LevelConfig.tsv:5: cell 3 (money): not a whole number: "1,500"".
struct TableProblem {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string where;
  std::string problem;
  bool warning = false;
  std::string Text() const;
};

// Problems found while reading or checking tables, in the order found.
class TableReport {
 public:
  void Error(std::string file, int line, std::string where, std::string problem);
  void Warning(std::string file, int line, std::string where, std::string problem);
  const std::vector<TableProblem>& Problems() const { return _problems; }
  int Errors() const { return _errors; }
  int Warnings() const { return static_cast<int>(_problems.size()) - _errors; }
  // Writes every problem as an error or warning line.
  void LogTo(Engine::Log& log) const;
  void Append(const TableReport& other);

 private:
  std::vector<TableProblem> _problems;
  int _errors = 0;
};

// One entry of an "id:amount" list ("Land:30").
struct IdAmount {
  std::string id;
  int32_t amount = 0;
};

struct TableLine {
  int line = 0;  // 1-based line in the file
  std::vector<std::string> cells;
};

struct ParsedTable {
  std::string file;  // "Data/LevelConfig.tsv"
  std::optional<TableLine> header;  // the first '#' line, with the '#' taken off its first cell
  std::vector<TableLine> rows;
};

enum class TableShape : uint8_t {
  Keyed,  // a blank line inside the table is an error
  Grid,   // a map: a blank line is an empty row
};

ParsedTable ParseTable(std::string_view text, std::string file, TableShape shape, TableReport& report);

// Checks the header against the columns the reader expects ("level", "bossId", ...); a
// trailing "…" column name stands for "and so on" (states, rates).
bool CheckHeader(const ParsedTable& table, const std::vector<std::string_view>& expected, TableReport& report);

// The cell grammar. Each reader names the cell and its field for the problem line.
bool IsWholeNumber(std::string_view text);
bool IsRealNumber(std::string_view text);
std::optional<int32_t> ParseWhole(std::string_view text);
std::optional<double> ParseRealCell(std::string_view text);

// Reads the cells of one row, reporting each problem with the file, line, cell and field.
class CellReader {
 public:
  CellReader(const std::string& file, const TableLine& row, TableReport& report) : _file(file), _row(row), _report(report) {}

  size_t Count() const { return _row.cells.size(); }
  int Line() const { return _row.line; }
  bool Has(size_t cell) const { return cell < _row.cells.size(); }
  // Fails (and reports once) when the row has fewer than `cells` cells.
  bool Needs(size_t cells, size_t forCell, std::string_view field);

  std::optional<std::string> Text(size_t cell, std::string_view field);
  std::optional<int32_t> Whole(size_t cell, std::string_view field);
  std::optional<double> Real(size_t cell, std::string_view field);
  // A whole number written as a whole or as a real with a zero fraction ("3" or "3.0").
  std::optional<double> IntegralReal(size_t cell, std::string_view field);
  // "a,b,c": no empty pieces, no spaces.
  std::optional<std::vector<std::string>> List(size_t cell, std::string_view field);
  // "Land:30,Stone:10": a list whose entries are an id, ':' and a whole amount >= 0.
  std::optional<std::vector<IdAmount>> IdAmounts(size_t cell, std::string_view field);

  void Error(size_t cell, std::string_view field, std::string problem);
  void Warning(size_t cell, std::string_view field, std::string problem);
  void RowError(std::string problem);
  std::string Where(size_t cell, std::string_view field) const;

 private:
  const std::string& _file;
  const TableLine& _row;
  TableReport& _report;
};

}  // namespace DataLoader::Runtime

// Reading cell values from a spreadsheet, for the development import tool only. The
// interface is what a network client would offer; FolderSheetReader reads local exports:
// <folder>/<spreadsheet>/<sheet>.tsv (else .csv). A range the reader cannot serve throws
// Engine::Failure, so the tool's walk stops there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using SheetRows = std::vector<std::vector<std::string>>;

// An A1-style range: "Sheet1!A1:D20", "Levels!A2:E" (rows from 2 on), "'My sheet'!B:C",
// "Sheet1!3:5", "Sheet1!C4" (one cell) or "Sheet1" (everything). Columns and rows count from 0 here.
struct SheetRange {
  static constexpr int kOpen = -1;  // no limit on that side
  std::string sheet;
  int firstColumn = 0, firstRow = 0;
  int lastColumn = kOpen, lastRow = kOpen;

  // Nothing, and *problem set, for text that is not a range.
  static std::optional<SheetRange> Parse(std::string_view text, std::string* problem = nullptr);
  friend bool operator==(const SheetRange&, const SheetRange&) = default;
};

class SheetReader {
 public:
  virtual ~SheetReader() = default;
  // The rows of the range, each cut after its last non-empty cell, trailing empty rows dropped.
  virtual SheetRows Values(std::string_view spreadsheet, std::string_view range) = 0;
};

class FolderSheetReader final : public SheetReader {
 public:
  explicit FolderSheetReader(std::filesystem::path folder) : _folder(std::move(folder)) {}
  SheetRows Values(std::string_view spreadsheet, std::string_view range) override;

  // Rows of a TSV (no quoting) or CSV (RFC 4180 quotes) text.
  static SheetRows ParseTable(std::string_view text, char separator);

 private:
  std::filesystem::path _folder;
};

}  // namespace Engine

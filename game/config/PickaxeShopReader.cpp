// Pickaxe rows are parsed cell by cell; a repeated name or a bad cell fails the whole table.
#include "game/config/PickaxeShopReader.h"

#include <fmt/format.h>

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime::Shop {

// Turns the loaded row container into typed pickaxe rows and a name index. OnLoad lets the base
// reader set data, then runs Initial, which checks the header, parses row by row and gathers the
// problems in one TableReport. The rows and the index are filled and cleared together, so an index
// value is a valid position in _rows. Lookups hand out pointers into _rows, which the next Initial
// makes invalid.
const std::vector<std::string_view>& PickaxeShopReader::Columns() {
  static const std::vector<std::string_view> columns = {"name",       "damage",      "moneyUnlock", "adsUnlock",
                                                         "damageBoss", "levelUnlock", "abilities"};
  return columns;
}

void PickaxeShopReader::OnLoad(std::string_view path) {
  DataReader::OnLoad(path);
  Initial();
}

bool PickaxeShopReader::Initial() {
  // Cleared before the null test, so a failed load leaves an empty table instead of the rows of an
  // earlier one.
  _rows.clear();
  _byName.clear();
  if (!data) return false;
  TableReport report;
  CheckHeader(*data, Columns(), report);
  std::map<std::string, int, std::less<>> firstLine;
  for (const RowData& row : data->rowList) {
    TableLine line{row.line, row.data};
    CellReader cells(data->file, line, report);
    auto name = cells.Text(0, "name");
    auto damage = cells.Real(1, "damage");
    auto moneyUnlock = cells.Whole(2, "moneyUnlock");
    auto adsUnlock = cells.Whole(3, "adsUnlock");
    auto damageBoss = cells.Real(4, "damageBoss");
    auto levelUnlock = cells.IntegralReal(5, "levelUnlock");
    // The six cells are read before this test, so a row with several bad cells gets an error for
    // each of them.
    if (!name || !damage || !moneyUnlock || !adsUnlock || !damageBoss || !levelUnlock) continue;
    if (auto seen = firstLine.find(*name); seen != firstLine.end()) {
      cells.Error(0, "name", fmt::format("duplicate key \"{}\" (first on line {})", *name, seen->second));
      continue;
    }
    firstLine.emplace(*name, row.line);
    ::DataLoader::Runtime::Shop::PickaxeShopData pickaxe;
    pickaxe.name = *name;
    pickaxe.damage = *damage;
    pickaxe.moneyUnlock = *moneyUnlock;
    pickaxe.adsUnlock = *adsUnlock;
    pickaxe.damageBoss = *damageBoss;
    pickaxe.levelUnlock = *levelUnlock;
    // Cell 6 may be absent without an error; abilities then stays unset.
    if (cells.Has(6)) pickaxe.abilities = row.data[6];
    // Must run before the push_back: the size is the position the row is about to take, 0 for the
    // first one.
    _byName.emplace(pickaxe.name, _rows.size());
    _rows.push_back(std::move(pickaxe));
  }
  if (!ReportTo(report, Engine::CurrentLog())) {
    data = nullptr;
    _rows.clear();
    _byName.clear();
    return false;
  }
  return true;
}

const ::DataLoader::Runtime::Shop::PickaxeShopData* PickaxeShopReader::GetPickaxeShopData(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &_rows[it->second];
}

}  // namespace DataLoader::Runtime::Shop

// Data check of the resource tables: drop rates per resource, and each block's damage states
// in the strict form "hp-dropIds-amounts" with one amount per drop id.
#include <fmt/format.h>

#include <cstdint>

#include "engine/core/Text.h"
#include "game/config/DataCheckContext.h"
#include "game/config/ResourceData.h"

namespace DataLoader::Runtime {

namespace {

constexpr std::string_view kMoney = "Money";  // drops naming it are paid as money

bool PaidAsMoneyOrAd(std::string_view drop) {
  return drop.find(kMoney) != std::string_view::npos || drop.find("RewardAd") != std::string_view::npos;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// One damage state; reports what is wrong with it and returns its drop ids when it is well formed.
std::optional<std::vector<std::string_view>> ReadState(CellReader& cells, size_t cell, std::string_view state) {
  const auto parts = Engine::Split(state, '-');
  auto malformed = [&](const std::string& why) {
    cells.Error(cell, "", fmt::format("malformed state \"{}\" ({})", state, why));
    return std::nullopt;
  };
  if (parts.size() != 3) return malformed("expected hp-dropIds-amounts");
  const auto hp = ParseWhole(parts[0]);
  if (!AllDigits(parts[0]) || !hp || *hp < 1) return malformed(fmt::format("hit points \"{}\" must be a whole number above 0", parts[0]));
  const auto drops = Engine::Split(parts[1], ',');
  for (auto d : drops)
    if (!IsPlainId(d)) return malformed(fmt::format("bad drop id \"{}\"", d));
  const auto amounts = Engine::Split(parts[2], ',');
  for (auto a : amounts)
    if (!AllDigits(a) || !ParseWhole(a)) return malformed(fmt::format("bad amount \"{}\"", a));
  if (amounts.size() != drops.size()) {
    cells.Error(cell, "", fmt::format("state has {} drop id{} but {} amount{}: \"{}\"", drops.size(), drops.size() == 1 ? "" : "s",
                                      amounts.size(), amounts.size() == 1 ? "" : "s", state));
    return std::nullopt;
  }
  return drops;
}

}  // namespace

void CheckResourceRateTable(DataCheckContext& ctx) {
  const auto& columns = Resource::ResourceRateData::Columns();
  auto table = ctx.Table("ResourceRate", columns);
  if (!table) return;
  std::map<std::string, int> seen;
  ctx.rateIds.emplace();
  for (const auto& row : table->rows) {
    CellReader cells(table->file, row, ctx.report);
    const std::string& id = row.cells[0];
    if (!ctx.KeyId(seen, id, cells)) continue;
    ctx.rateIds->insert(id);
    if (id != kMoney && PaidAsMoneyOrAd(id))
      cells.Error(0, "id", fmt::format("\"{}\" holds \"Money\" or \"RewardAd\": its drops would not be collected", id));
    if (!ctx.RowSize(cells, columns, 2, SIZE_MAX)) continue;
    if (auto unlock = cells.Whole(1, "unlockLevel"); unlock && *unlock < 0)
      cells.Error(1, "unlockLevel", fmt::format("out of range: {} (must be >= 0)", row.cells[1]));
    if (cells.Count() < 3) {  // the level rating reads the rate list
      cells.RowError(fmt::format("row \"{}\" has no rates (needs at least one)", id));
      continue;
    }
    for (size_t c = 2; c < cells.Count(); ++c) {
      auto rate = cells.Real(c, "");
      if (rate && (*rate < 0 || *rate > 100))
        cells.Error(c, "", fmt::format("out of range: {} (a chance in percent, 0 to 100)", row.cells[c]));
    }
  }
}

void CheckResourceTable(DataCheckContext& ctx) {
  const auto& columns = Resource::ResourceData::Columns();
  auto table = ctx.Table("Resource", columns);
  if (!table) return;
  std::map<std::string, int> seen;
  ctx.resourceRows.emplace();
  for (const auto& row : table->rows) {
    CellReader cells(table->file, row, ctx.report);
    const std::string& id = row.cells[0];
    if (!ctx.KeyId(seen, id, cells)) continue;
    ctx.resourceRows->insert(id);

    // Three or more '_' parts make a bonus cell in a map: its third part names the soldier in the cage.
    const auto parts = Engine::Split(id, '_');
    bool cage = false;
    const bool pickup = ctx.items && ctx.items->count(id);
    if (parts.size() >= 3 && ctx.soliders && !pickup) {
      for (const auto& s : *ctx.soliders) cage = cage || s.name == parts[2];
      if (!cage)
        cells.Error(0, "id", fmt::format("\"{}\" is a bonus cell, but \"{}\" is no soldier of Data/ShopSoliders.tsv", id, parts[2]));
    }
    if (cells.Count() < 2 && !cage) {
      cells.RowError(fmt::format("block \"{}\" has no states (needs at least one)", id));
      continue;
    }
    for (size_t c = 1; c < cells.Count(); ++c) {
      auto drops = ReadState(cells, c, row.cells[c]);
      if (!drops || !ctx.rateIds) continue;
      for (auto d : *drops)
        if (!PaidAsMoneyOrAd(d) && !ctx.rateIds->count(std::string(d)))
          cells.Error(c, "", fmt::format("drop \"{}\" has no row in Data/ResourceRate.tsv", d));
    }
  }
}

}  // namespace DataLoader::Runtime

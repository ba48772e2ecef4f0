// The soldier shop rows, with "id:amount" cost lists, and the name lookup by containment.
#include "game/config/ShopData.h"

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime {
namespace {

// "Land:10,Stone:5"; an empty or absent cell is an empty list.
std::optional<std::vector<ItemUnLock>> Costs(CellReader& cells, size_t cell, std::string_view field) {
  std::vector<ItemUnLock> costs;
  // Has is asked first because Text reports an absent cell as a missing column and returns nothing
  // to dereference.
  if (!cells.Has(cell) || cells.Text(cell, field)->empty()) return costs;
  auto entries = cells.IdAmounts(cell, field);
  // Nothing means a malformed entry that IdAmounts has already reported; an empty list means no
  // cost. Callers must keep the two apart.
  if (!entries) return std::nullopt;
  for (auto& entry : *entries) costs.push_back({std::move(entry.id), entry.amount});
  return costs;
}

}  // namespace

const std::vector<std::string_view>& ShopDataRemote::Columns() {
  static const std::vector<std::string_view> columns = {"id",          "name",  "rarity", "levelUnlock", "adsUnlock",
                                                         "itemsUnlock", "level", "tier",   "level1",      "level2"};
  return columns;
}

std::span<const std::string_view> ShopDataRemote::Extensions() { return TableExtensions(); }

std::shared_ptr<ShopDataRemote> ShopDataRemote::Load(const Engine::AssetSource& source, Engine::Log& log) {
  return LoadTable<ShopDataRemote>(source, log, Columns(), [](ShopDataRemote& table, CellReader& cells) {
    // Cells 0 to 7 are required, and the error names tier as the last of them. Cells 8 and 9 are
    // left out of the count, so a row of eight cells loads with level1 and level2 empty.
    if (!cells.Needs(8, 7, "tier")) return;
    ElementShopData e;
    auto levelUnlock = cells.Whole(3, "levelUnlock");
    auto adsUnlock = cells.Whole(4, "adsUnlock");
    auto itemsUnlock = Costs(cells, 5, "itemsUnlock");
    auto level = cells.Whole(6, "level");
    auto tier = cells.Whole(7, "tier");
    auto level1 = Costs(cells, 8, "level1");
    auto level2 = Costs(cells, 9, "level2");
    if (!levelUnlock || !adsUnlock || !itemsUnlock || !level || !tier || !level1 || !level2) return;
    // Text fails only on a missing cell, which Needs has ruled out above, so these three can be
    // dereferenced unchecked. An empty text is accepted.
    e.id = *cells.Text(0, "id");
    e.name = *cells.Text(1, "name");
    e.rarity = *cells.Text(2, "rarity");
    e.levelUnlock = *levelUnlock;
    e.adsUnlock = *adsUnlock;
    e.itemsUnlock = std::move(*itemsUnlock);
    e.level = *level;
    e.tier = *tier;
    e.level1 = std::move(*level1);
    e.level2 = std::move(*level2);
    table.data.push_back(std::move(e));
  });
}

// Matches against the name field, not the id field. Table order decides between overlapping names:
// with "Archer" listed before "ArcherKing", the id "ArcherKing" finds "Archer".
const ElementShopData* ShopDataRemote::GetElementShopData(std::string_view id) const {
  for (const auto& e : data)
    if (e.name == id || id.find(e.name) != std::string_view::npos) return &e;
  return nullptr;
}

}  // namespace DataLoader::Runtime

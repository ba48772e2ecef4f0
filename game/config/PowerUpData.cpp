// Step tables read from "#name level value price" rows.
#include "game/config/PowerUpData.h"

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime::PowerUp {
namespace {

// Fills the step tables: both Load functions give LoadTable a row callback that passes the cells
// on to ReadStep, with the vector of their own asset type as the target. ReadStep reads its four
// cells before it gives up on a row, so each bad cell is reported, and a refused row appends
// nothing.
void ReadStep(std::vector<PowerUpData>& steps, CellReader& cells) {
  auto name = cells.Text(0, "name");
  auto level = cells.Whole(1, "level");
  auto value = cells.Real(2, "value");
  auto price = cells.Real(3, "price");
  if (!name || !level || !value || !price) return;
  PowerUpData step;
  step.name = *name;
  step.level = *level;
  step.value = *value;
  step.price = *price;
  steps.push_back(std::move(step));
}

}  // namespace

const std::vector<std::string_view>& PowerUpScriptData::Columns() {
  static const std::vector<std::string_view> columns = {"name", "level", "value", "price"};
  return columns;
}

std::span<const std::string_view> PowerUpScriptData::Extensions() { return TableExtensions(); }

std::shared_ptr<PowerUpScriptData> PowerUpScriptData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  return LoadTable<PowerUpScriptData>(source, log, Columns(),
                                      [](PowerUpScriptData& table, CellReader& cells) { ReadStep(table.powerUpData, cells); });
}

std::span<const std::string_view> HolePowerData::Extensions() { return TableExtensions(); }

// HolePowerData has no column list of its own, so a change to PowerUpScriptData::Columns also
// changes the header expected here.
std::shared_ptr<HolePowerData> HolePowerData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  return LoadTable<HolePowerData>(source, log, PowerUpScriptData::Columns(),
                                  [](HolePowerData& table, CellReader& cells) { ReadStep(table.data, cells); });
}

}  // namespace DataLoader::Runtime::PowerUp

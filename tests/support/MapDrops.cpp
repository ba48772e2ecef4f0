// Reads the resource table and the map grid with the game's own table parser and state text.
#include "MapDrops.h"

#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/config/TableText.h"
#include "game/map/ResourceStateText.h"

namespace Testing {

std::map<std::string, int> ExpectedDrops(Engine::Assets& assets, const std::string& mapPath, int* blocks) {
  DataLoader::Runtime::TableReport report;
  auto tableText = assets.Read("Data/Resource", std::vector<std::string_view>{".tsv"});
  auto mapText = assets.Read(mapPath, std::vector<std::string_view>{".tsv"});
  auto table = DataLoader::Runtime::ParseTable(tableText->text, "Resource", DataLoader::Runtime::TableShape::Keyed, report);
  auto map = DataLoader::Runtime::ParseTable(mapText->text, "Map", DataLoader::Runtime::TableShape::Grid, report);
  std::map<std::string, std::vector<std::string>> states;
  for (const auto& row : table.rows) states[row.cells[0]] = {row.cells.begin() + 1, row.cells.end()};
  std::map<std::string, int> drops;
  *blocks = 0;
  for (const auto& row : map.rows)
    for (const auto& cell : row.cells) {
      if (cell.empty() || cell == "none") continue;
      ++*blocks;
      for (const auto& text : states[cell]) {  // item blocks have no row: they drop nothing
        std::string why;
        if (auto state = ResourceStateMachine::ResourceStateText::Parse(text, why))
          for (const auto& drop : state->drops) drops[drop.id] += drop.amount;
      }
    }
  return drops;
}

}  // namespace Testing

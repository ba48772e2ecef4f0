// Data check of the maps: the folder's names and numbering, each grid's cells and stacks,
// where bombs, cages and weapon pickups sit, and what the levels and soldiers expect of them.
#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Text.h"
#include "game/config/DataCheckContext.h"

namespace DataLoader::Runtime {

namespace {

constexpr std::string_view kTsv[] = {".tsv"};
constexpr std::string_view kFolder = "Data/Map";
constexpr size_t kColumns = 6;           // the six miner columns
constexpr size_t kRowsPerLayer = 10;     // the map builder's `row`, set in the scene
constexpr std::string_view kBomb = "TNT";

enum class CellKind { Empty, Block, Bomb, Pickup, Cage };

struct MapCell {
  CellKind kind = CellKind::Empty;
  std::string text;
};

struct MapFile {
  std::string name, label;
  int level = 0, sub = 0;
  std::map<std::string, int> pickups;                 // item id -> count
  std::vector<std::pair<std::string, int>> cages;     // soldier name, line
};

bool Special(CellKind kind) { return kind == CellKind::Bomb || kind == CellKind::Pickup || kind == CellKind::Cage; }

std::optional<std::pair<int, int>> LevelAndSub(std::string_view name) {
  const auto parts = Engine::Split(name, '_');
  if (parts.size() != 3 || parts[0].empty()) return std::nullopt;
  auto level = ParseWhole(parts[1]);
  auto sub = ParseWhole(parts[2]);
  if (!level || !sub) return std::nullopt;
  return std::make_pair(*level, *sub);
}

MapCell Classify(DataCheckContext& ctx, CellReader& cells, size_t c, const std::string& text) {
  if (text.empty() || text == "none") return {};
  if (text == kBomb) return {CellKind::Bomb, text};
  if (ctx.items && ctx.items->count(text)) return {CellKind::Pickup, text};
  if (!ctx.resourceRows || !ctx.items) return {CellKind::Block, text};  // cannot tell without both tables
  if (!ctx.resourceRows->count(text)) {
    cells.Error(c, "", fmt::format("unknown block \"{}\" (no row in Data/Resource.tsv)", text));
    return {CellKind::Block, text};
  }
  const auto parts = Engine::Split(text, '_');
  if (parts.size() >= 3) return {CellKind::Cage, std::string(parts[2])};  // the Resource check saw it names a soldier
  return {CellKind::Block, text};
}

// One map's cells, stacks and specials.
void CheckGrid(DataCheckContext& ctx, const ParsedTable& table, MapFile& map) {
  std::vector<std::vector<MapCell>> grid;
  std::vector<int> lines;
  for (const auto& row : table.rows) {
    CellReader cells(table.file, row, ctx.report);
    if (cells.Count() > kColumns)
      cells.Error(kColumns, "", fmt::format("too many cells (row has {}, at most {})", cells.Count(), kColumns));
    std::vector<MapCell> line(kColumns);
    for (size_t c = 0; c < std::min(cells.Count(), kColumns); ++c) line[c] = Classify(ctx, cells, c, row.cells[c]);
    grid.push_back(std::move(line));
    lines.push_back(row.line);
  }
  for (size_t r = 0; r < grid.size(); ++r) {
    for (size_t c = 0; c < kColumns; ++c) {
      const MapCell& cell = grid[r][c];
      if (cell.kind == CellKind::Empty) continue;
      const std::string where = fmt::format("cell {}", c);
      const std::string& shown = cell.kind == CellKind::Cage ? table.rows[r].cells[c] : cell.text;
      // A block over an empty cell floats: only the top layer may have holes.
      if (r >= kRowsPerLayer && grid[r - kRowsPerLayer][c].kind == CellKind::Empty) {
        ctx.report.Warning(table.file, lines[r], where,
                           fmt::format("block \"{}\" has nothing below it (line {} is empty there)", shown, lines[r - kRowsPerLayer]));
      }
      if (!Special(cell.kind)) continue;
      if (cell.kind == CellKind::Pickup) ++map.pickups[cell.text];
      if (cell.kind == CellKind::Cage) map.cages.emplace_back(cell.text, lines[r]);
      // Specials do not let the blocks above them fall and cages and pickups do not end the
      // map: each sits on top of its stack, where it is reached before the map runs out.
      for (size_t above = r + kRowsPerLayer; above < grid.size(); above += kRowsPerLayer) {
        if (grid[above][c].kind == CellKind::Empty) continue;
        ctx.report.Warning(table.file, lines[r], where,
                           fmt::format("\"{}\" must be at the top of its stack (line {} holds a block above it)", shown, lines[above]));
        break;
      }
      const size_t depth = r % kRowsPerLayer;
      if (depth >= kRowsPerLayer / 2) {
        ctx.report.Warning(table.file, lines[r], where,
                           fmt::format("\"{}\" must be in the front half of the map (row {} of {} in its layer)", shown, depth + 1,
                                       kRowsPerLayer));
      }
    }
  }
}

}  // namespace

void CheckMaps(DataCheckContext& ctx) {
  const std::string folder(kFolder);
  std::vector<MapFile> maps;
  std::map<std::pair<int, int>, std::string> taken;
  for (const auto& path : ctx.GetAssets().PathsIn(kFolder, kTsv)) {
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string label = path + ".tsv";
    ctx.filesRead.insert(label);
    auto numbers = LevelAndSub(name);
    if (!numbers) {
      ctx.report.Error(folder, 0, "", fmt::format("asset name \"{}\" must be <prefix>_<level>_<sub>", name));
      continue;
    }
    if (numbers->first < 1 || numbers->second < 1) {
      ctx.report.Error(folder, 0, "", fmt::format("asset name \"{}\": levels and sub-levels count from 1", name));
      continue;
    }
    if (auto [it, added] = taken.emplace(*numbers, name); !added) {
      ctx.report.Error(folder, 0, "", fmt::format("\"{}\" and \"{}\" are both sub-level {} of level {}", it->second, name,
                                                  numbers->second, numbers->first));
      continue;
    }
    MapFile map{name, label, numbers->first, numbers->second, {}, {}};
    auto source = ctx.GetAssets().Read(path, kTsv);
    if (!source) continue;
    ParsedTable table = ParseTable(source->text, label, TableShape::Grid, ctx.report);
    if (table.rows.empty()) ctx.report.Error(label, 0, "", "no rows");
    CheckGrid(ctx, table, map);
    maps.push_back(std::move(map));
  }
  if (taken.empty()) {
    ctx.report.Error(folder, 0, "", "no maps");
    return;
  }

  // Map level k of N serves levels k, k + N, ...: the numbers must run 1..N, sub-levels 1..S.
  const int levels = taken.rbegin()->first.first;
  std::map<int, int> subCount;
  for (const auto& [numbers, name] : taken) subCount[numbers.first] = std::max(subCount[numbers.first], numbers.second);
  bool complete = true;
  for (int level = 1; level <= levels; ++level) {
    if (!subCount.count(level)) {
      ctx.report.Error(folder, 0, "", fmt::format("map levels must be 1..N without gaps: level {} is missing", level));
      complete = false;
      continue;
    }
    for (int sub = 1; sub <= subCount[level]; ++sub) {
      if (taken.count({level, sub})) continue;
      ctx.report.Error(folder, 0, "",
                       fmt::format("level {}: sub-levels must be 1..S without gaps: sub-level {} is missing", level, sub));
      complete = false;
    }
  }
  auto mapAt = [&](int level, int sub) -> const MapFile* {
    for (const auto& m : maps)
      if (m.level == level && m.sub == sub) return &m;
    return nullptr;
  };
  auto mapLevelOf = [&](int level) { return (level - 1) % levels + 1; };

  // One cage per soldier per map level: a second one would set the freed soldier back to its first level.
  for (int level = 1; level <= levels; ++level) {
    std::map<std::string, std::string> firstCage;  // soldier -> "file:line"
    for (const auto& m : maps) {
      if (m.level != level) continue;
      for (const auto& [solider, line] : m.cages) {
        const std::string at = fmt::format("{}:{}", m.label, line);
        auto [it, added] = firstCage.emplace(solider, at);
        if (!added)
          ctx.report.Warning(m.label, line, "", fmt::format("a second cage of \"{}\" in map level {} (the first is at {})", solider,
                                                            level, it->second));
      }
    }
  }

  if (!complete) return;
  // The weapons a level offers are picked up in its first map, one pickup each.
  if (ctx.levels) {
    for (const auto& level : *ctx.levels) {
      const MapFile* first = mapAt(mapLevelOf(level.level), 1);
      if (!first) continue;
      for (const auto& weapon : level.weapons) {
        auto it = first->pickups.find(weapon);
        const int held = it == first->pickups.end() ? 0 : it->second;
        if (held != 1)
          ctx.report.Warning(first->label, 0, "", fmt::format("level {} offers \"{}\": its first map must hold one pickup of it, holds {}",
                                                              level.level, weapon, held));
      }
    }
  }
  // A soldier offered from level L waits in a cage of the map level that level L plays.
  if (ctx.soliders) {
    for (const auto& s : *ctx.soliders) {
      if (s.levelUnlock < 1) continue;
      const int mapLevel = mapLevelOf(s.levelUnlock);
      bool caged = false;
      for (const auto& m : maps)
        for (const auto& cage : m.cages) caged = caged || (m.level == mapLevel && cage.first == s.name);
      if (!caged)
        ctx.report.Warning("Data/ShopSoliders.tsv", s.line, "cell 3 (levelUnlock)",
                           fmt::format("no cage of \"{}\" in map level {}", s.name, mapLevel));
    }
  }
}

}  // namespace DataLoader::Runtime

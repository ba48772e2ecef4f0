// Map asset rules: the tables read as text, the templates looked up in the asset store.
#include "game/map/MapAssetRules.h"

#include <fmt/format.h>

#include <set>

#include "engine/assets/AssetLint.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/NodeFile.h"
#include "game/config/CharacterData.h"
#include "game/config/TableText.h"
#include "game/map/ResourceStateText.h"

namespace {

using DataLoader::Runtime::ParsedTable;
using DataLoader::Runtime::ParseTable;
using DataLoader::Runtime::TableReport;
using DataLoader::Runtime::TableShape;

constexpr std::string_view kTsv[] = {".tsv"};
constexpr std::string_view kBomb = "TNT";
constexpr std::string_view kTapHandlers[] = {"TapToCube", "TapToItem", "TapToItemOption", "TapToTNT"};

// Gives nullopt only when the file cannot be read. Callers then leave quietly, so a table that is
// absent raises no message from these rules.
std::optional<ParsedTable> Table(Engine::Assets& assets, const std::string& path, TableShape shape) {
  auto source = assets.Read(path, kTsv);
  if (!source) return std::nullopt;
  TableReport ignored;  // the data check reports the tables' own problems
  return ParseTable(source->text, source->Label(), shape, ignored);
}

// The template's attachment of that type, if it has one.
const nlohmann::json* AttachmentOf(const Engine::TemplateAsset& block, std::string_view type) {
  // The result points into the template's own JSON, so it must not be used after the template is
  // gone. A list that is absent or not an array counts as having no attachments.
  auto attachments = block.node.find("attachments");
  if (attachments == block.node.end() || !attachments->is_array()) return nullptr;
  for (const auto& a : *attachments)
    if (a.is_object() && a.value("type", "") == type) return &a;
  return nullptr;
}

// One handler of the four is enough, and which one it is does not matter here.
bool HasTapHandler(const Engine::TemplateAsset& block) {
  for (auto type : kTapHandlers)
    if (AttachmentOf(block, type)) return true;
  return false;
}

// The number of looks ("meshes") the block template's ResourceStateManager lists, if it has one.
std::optional<size_t> LookCount(const Engine::TemplateAsset& block) {
  // Nullopt and 0 mean different things to CheckBlocks: nullopt is a block without the manager, 0
  // is a manager that lists no looks. The two lead to different messages, so they must not be
  // merged.
  auto attachments = block.node.find("attachments");
  if (attachments == block.node.end() || !attachments->is_array()) return std::nullopt;
  for (const auto& a : *attachments) {
    // Only the first ResourceStateManager is counted; the loop returns as soon as it has met one.
    if (!a.is_object() || a.value("type", "") != "ResourceStateManager") continue;
    auto fields = a.find("fields");
    if (fields == a.end() || !fields->contains("meshes")) return 0;
    const auto& meshes = (*fields)["meshes"];
    // Anything but an array counts as no looks, so it shows up as a wrong count instead of
    // stopping the check.
    return meshes.is_array() ? meshes.size() : 0;
  }
  return std::nullopt;
}

// Walks every cell of every map table and checks each distinct block name once: first that its
// template exists, then that a tap can reach it.
void CheckMaps(Engine::Runtime& rt, Engine::Log& log) {
  Engine::Assets& assets = rt.GetAssets();
  auto& templates = assets;
  // Shared by all the maps, not made anew for each, so a block used in hundreds of cells gives at
  // most one message.
  std::set<std::string> reported;
  for (const auto& path : assets.PathsIn("Data/Map", kTsv)) {
    auto map = Table(assets, path, TableShape::Grid);
    if (!map) continue;
    for (const auto& row : map->rows) {
      for (size_t c = 0; c < row.cells.size(); ++c) {
        const std::string& cell = row.cells[c];
        // The insert is part of the test: it fails for a name already seen, which skips the cell.
        // Empty cells and "none" are sorted out before it and never enter the set. If two maps
        // name the same block without a template, only the first place found is reported.
        if (cell.empty() || cell == "none" || !reported.insert(cell).second) continue;
        const std::string block = "Prefabs/Cube/" + cell;
        if (!templates.Exists<Engine::TemplateAsset>(block)) {
          // The cell number is the index in the row, counted from 0.
          log.Error(fmt::format("{}:{}: cell {}: block \"{}\" has no template {}", map->file, row.line, c, cell, block));
          continue;
        }
        // This comes after the template test on purpose, as CheckBomb says nothing when the bomb's
        // template does not exist.
        if (cell == kBomb) continue;  // the bomb's own rule names its handler
        if (auto found = templates.Get<Engine::TemplateAsset>(block); found && !HasTapHandler(*found))
          log.Error(fmt::format("assets/{}.json: the block has no tap handler (TapToCube, TapToItem, TapToItemOption or "
                                "TapToTNT), so taps do not reach it",
                                block));
      }
    }
  }
}

// The bomb block: a BoomStateManager whose bomb data has a first entry that can go off, and
// the bomb's tap handler.
void CheckBomb(Engine::Runtime& rt, Engine::Log& log) {
  // The rules here build on one another for the data, from manager to data name to first entry, so
  // one cause gives one message.
  Engine::Assets& assets = rt.GetAssets();
  const std::string path = "Prefabs/Cube/" + std::string(kBomb);
  if (!assets.Exists<Engine::TemplateAsset>(path)) return;  // reported with the maps that name it
  auto bomb = assets.Get<Engine::TemplateAsset>(path);
  if (!bomb) return;
  const std::string label = "assets/" + path + ".json";
  const nlohmann::json* manager = AttachmentOf(*bomb, "BoomStateManager");
  if (!manager) {
    log.Error(label + ": the bomb block has no BoomStateManager");
  } else {
    const auto fields = manager->find("fields");
    // A manager without fields and one without dataConfig both end as an empty name and share the
    // message below.
    const std::string data = fields != manager->end() && fields->is_object() ? fields->value("dataConfig", "") : "";
    if (data.empty()) {
      log.Error(label + ": BoomStateManager.dataConfig names no bomb data");
    } else if (auto boom = assets.Exists<DataLoader::Runtime::BoomData>(data)
                               ? assets.Get<DataLoader::Runtime::BoomData>(data)
                               : nullptr;
               !boom) {
      log.Error(fmt::format("{}: BoomStateManager.dataConfig \"{}\" is not readable bomb data", label, data));
    } else if (boom->data.empty() || boom->data.front().hp <= 0 || boom->data.front().radiusPower <= 0) {
      // The null case was taken by the branch before, so boom can be read here. Emptiness is
      // tested ahead of front(), which needs an entry. Entries after the first are not looked at.
      log.Error(fmt::format("{}: the bomb data \"{}\" needs a first entry with hp and radiusPower above 0", label, data));
    }
  }
  // Tested whatever the manager's result was, so a bomb that has neither part gets two messages.
  if (!AttachmentOf(*bomb, "TapToTNT")) log.Error(label + ": the bomb block has no TapToTNT, so taps do not light it");
}

// Every pickaxe of the shop has the model the tap shows.
void CheckPickaxes(Engine::Runtime& rt, Engine::Log& log) {
  Engine::Assets& assets = rt.GetAssets();
  auto table = Table(assets, "Data/PickaxeShop", TableShape::Keyed);
  if (!table) return;
  for (const auto& row : table->rows) {
    // The first cell is the pickaxe's name and also the last part of its model path; rows without
    // one are passed over.
    if (row.cells.empty() || row.cells[0].empty()) continue;
    const std::string model = "Prefabs/Pickaxe/" + row.cells[0];
    if (!assets.Exists<Engine::TemplateAsset>(model))
      log.Error(fmt::format("{}:{}: pickaxe \"{}\" has no model {}", table->file, row.line, row.cells[0], model));
  }
}

// Works in two passes. The rows are read first, comparing each block's looks with its states and
// gathering the drop ids; then each distinct drop id is looked up once.
void CheckBlocks(Engine::Runtime& rt, Engine::Log& log) {
  Engine::Assets& assets = rt.GetAssets();
  auto table = Table(assets, "Data/Resource", TableShape::Keyed);
  if (!table) return;
  // Filled before the block's template is looked for, so the drops of a block that has no template
  // are checked too.
  std::set<std::string> drops;
  for (const auto& row : table->rows) {
    if (row.cells.empty() || row.cells[0].empty()) continue;
    const std::string& id = row.cells[0];
    // Each cell after the id counts as a state, whether or not its text can be parsed. The
    // subtraction cannot wrap, because rows without cells were skipped above.
    const size_t states = row.cells.size() - 1;
    for (size_t s = 1; s < row.cells.size(); ++s) {
      std::string why;
      // Text that does not parse adds no drops, and the reason in why is not reported here.
      if (auto state = ResourceStateMachine::ResourceStateText::Parse(row.cells[s], why))
        for (const auto& drop : state->drops) drops.insert(drop.id);
    }
    const std::string path = "Prefabs/Cube/" + id;
    if (!assets.Exists<Engine::TemplateAsset>(path)) continue;  // only blocks a map names need one
    auto block = assets.Get<Engine::TemplateAsset>(path);
    if (!block) continue;
    const auto looks = LookCount(*block);
    if (!looks) {
      log.Error(fmt::format("assets/{}.json: the block has no ResourceStateManager", path));
    } else if (states > 0 && *looks != states - 1) {
      // A row with an id and 4 states needs 3 looks. The test for states above 0 comes first
      // because states - 1 is unsigned and would wrap to a huge number at 0.
      log.Error(fmt::format("assets/{}.json: {} looks for {} states (one look per state but the last)", path, *looks, states));
    }
  }
  for (const auto& drop : drops) {
    // Matches the text anywhere in the id, so each variant of such a drop is left out.
    if (drop.find("RewardAd") != std::string::npos) continue;  // the advertised bonus comes with the ads
    if (!assets.Exists<Engine::TemplateAsset>("Prefabs/Resource/" + drop))
      log.Error(fmt::format("{}: drop \"{}\" has no template Prefabs/Resource/{}", table->file, drop, drop));
  }
}

}  // namespace

// The names are the titles under which AssetLint keeps the checks. CheckMaps and CheckBomb belong
// together: the second relies on the first to report a bomb template that a map names but that
// does not exist.
void AddMapAssetRules() {
  Engine::AssetLint::AddCheck("map cells have block templates", CheckMaps);
  Engine::AssetLint::AddCheck("block looks and drop templates", CheckBlocks);
  Engine::AssetLint::AddCheck("the bomb block", CheckBomb);
  Engine::AssetLint::AddCheck("pickaxe models", CheckPickaxes);
}

// Data check of the JSON data: items, unit data (soldiers, miner, bosses), bomb and equipment.
// Their shape is strict: every member of the record present, no unknown member, each of its
// type; then the values and the raw parameter ids they name are checked.
#include <fmt/format.h>

#include <type_traits>

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "game/config/CharacterData.h"
#include "game/config/DataCheckContext.h"
#include "game/config/ItemData.h"

namespace DataLoader::Runtime {

namespace {

using Engine::Json::Value;
namespace JsonDetail = Engine::Json::Detail;

// The extension list handed to the asset lookups below; the paths they work with carry no
// extension, so each check adds ".json" itself for its reports.
constexpr std::string_view kJson[] = {".json"};
constexpr double kMinerReach = 1.5;  // the direct walk stops 1.5 units in front of the block
// A lower bound: CheckUnit accepts a miner file with more levels than this, while a soldier file
// must have exactly kSoliderLevels.
constexpr int kMinerLevels = 7;
constexpr int kSoliderLevels = 20;
// The exact set of ids the item table must hold: CheckItemTable reports an id outside it and each
// one that is absent. The message there spells the four ids out, so a change here needs the same
// change in that text.
const std::set<std::string> kWeaponItems = {"Item_W_Aka", "Item_W_Laser", "Item_W_Meteorite", "Item_W_100T"};

// Collects the problems of one file. ReadStrict gives up when count is not zero, so each file
// needs a fresh instance; warnings leave count alone and do not block the read.
struct JsonProblems {
  DataCheckContext& ctx;
  std::string file;
  int count = 0;
  void Error(const std::string& where, const std::string& problem) {
    ctx.report.Error(file, 0, where, problem);
    ++count;
  }
  void Warning(const std::string& where, const std::string& problem) { ctx.report.Warning(file, 0, where, problem); }
};

// Every member of T present and of its type, and no other member.
template <class T>
void CheckShape(const Value& json, const std::string& where, JsonProblems& out) {
  // The type T drives the walk, not the JSON: lists recurse per element, shared pointers check
  // what they point to, types with fields recurse per member, and the rest are leaves. A wrong
  // kind ends only its own branch, so one run reports the problems of the whole file.
  if constexpr (JsonDetail::IsVector<T>::value) {
    if (!json.is_array()) return out.Error(where, fmt::format("expected a list, got {}", Engine::Json::KindName(json)));
    for (size_t i = 0; i < json.size(); ++i) CheckShape<typename T::value_type>(json[i], JsonDetail::Index(where, i), out);
  } else if constexpr (JsonDetail::IsSharedPtr<T>::value) {
    CheckShape<typename T::element_type>(json, where, out);
  } else if constexpr (Engine::HasFields<T>) {
    if (!json.is_object()) return out.Error(where, fmt::format("expected an object, got {}", Engine::Json::KindName(json)));
    // A default-made T serves only to list the field names and types; no JSON is read into it.
    T probe{};
    probe.VisitFields([&](std::string_view name, auto& member) {
      const std::string at = JsonDetail::Member(where, name);
      auto it = json.find(name);
      if (it == json.end()) out.Error(at, "missing member");
      else CheckShape<std::decay_t<decltype(member)>>(*it, at, out);
    });
    // The reverse pass: the loop above finds members the type has and the JSON lacks, this one
    // finds members the JSON has and the type lacks, such as a misspelt optional name.
    for (auto it = json.begin(); it != json.end(); ++it) {
      bool known = false;
      probe.VisitFields([&](std::string_view name, auto&) { known = known || name == it.key(); });
      if (!known) out.Error(JsonDetail::Member(where, it.key()), "unknown member");
    }
  } else {
    // A leaf is tested by reading it into a throwaway value. Passing where makes the reported
    // position the full path from the root of the file.
    T value{};
    Engine::Json::Error error;
    if (!Engine::Json::Read(json, value, error, {}, where)) out.Error(error.where, error.what);
  }
}

// The file read into T when its shape is right; nothing (reported) otherwise.
template <class T>
std::optional<T> ReadStrict(DataCheckContext& ctx, const std::string& path, JsonProblems& out) {
  auto json = ctx.JsonFile(path);
  if (!json) return std::nullopt;
  CheckShape<T>(*json, "", out);
  // The shape errors are all reported by now, so the real read is skipped and callers never see a
  // partly filled T.
  if (out.count) return std::nullopt;
  T value{};
  Engine::Json::Error error;
  if (!Engine::Json::Read(*json, value, error)) {
    out.Error(error.where, error.what);
    return std::nullopt;
  }
  return value;
}

// With bound 0, a value of 0 passes when strict is false and is reported as "must be > 0" when it
// is true. A value that compares false, such as NaN, is reported too.
void Range(JsonProblems& out, const std::string& where, double value, double bound, bool strict) {
  if (strict ? value > bound : value >= bound) return;
  out.Error(where, fmt::format("out of range: {} (must be {} {})", value, strict ? ">" : ">=", bound));
}

enum class UnitKind { Miner, Solider, Boss };

// The raw parameter id a class reads must lead to the table that class looks in.
void CheckRawParams(DataCheckContext& ctx, JsonProblems& out, const std::string& where, const std::string& className,
                    const std::string& id) {
  // Stays empty for classes without a table of their own. For those an empty id is accepted and a
  // given id only has to exist.
  std::string_view needs;
  if (className == "SpawnCubeAbility" || className == "SpawnCharacterAbility") needs = "SpawnAbilityData";
  else if (className == "CountDownCondition") needs = "ConditionTimeData";
  // Without the raw data there is nothing to look ids up in, so even the empty-id check is left
  // out.
  if (!ctx.rawData) return;
  if (id.empty()) {
    if (!needs.empty()) out.Error(where, fmt::format("empty: {} needs a Data/RawData.tsv entry into {}", className, needs));
    return;
  }
  // The entry's value is the table it points into: an id leading to "ConditionTimeData" is an
  // error under SpawnCubeAbility, which needs "SpawnAbilityData".
  auto it = ctx.rawData->find(id);
  if (it == ctx.rawData->end()) out.Error(where, fmt::format("unknown raw data id \"{}\" (not in Data/RawData.tsv)", id));
  else if (!needs.empty() && it->second != needs)
    out.Error(where, fmt::format("\"{}\" points into {}, but {} reads {}", id, it->second, className, needs));
}

void CheckUnit(DataCheckContext& ctx, const std::string& path, UnitKind kind) {
  JsonProblems out{ctx, path + ".json"};
  // The 6 skips "/Boss_", so "Data/Units/Boss_X" gives "X". The path must contain that part;
  // CheckUnitData passes only such paths with this kind.
  const std::string boss = kind == UnitKind::Boss ? path.substr(path.rfind("/Boss_") + 6) : "";
  if (kind == UnitKind::Boss) ctx.bossLevels[boss] = -1;  // there, its level count unknown until it reads
  auto unit = ReadStrict<CharacterData>(ctx, path, out);
  if (!unit) return;
  const int entries = static_cast<int>(unit->data.size());
  if (kind == UnitKind::Miner && entries < kMinerLevels)
    out.Error("data", fmt::format("{} levels, needs at least {} (the highest miner level)", entries, kMinerLevels));
  if (kind == UnitKind::Solider && entries != kSoliderLevels)
    out.Error("data", fmt::format("{} levels, needs {} (the highest soldier level)", entries, kSoliderLevels));
  if (kind == UnitKind::Boss && entries < 1) out.Error("data", "no levels");

  // Value checks run on every level present, even after a wrong level count was reported above.
  for (int i = 0; i < entries; ++i) {
    const ObjectData& level = unit->data[static_cast<size_t>(i)];
    const std::string at = fmt::format("data[{}]", i);
    Range(out, at + ".info.speed", level.info.speed, 0, true);
    if (kind == UnitKind::Boss) Range(out, at + ".info.hp", level.info.hp, 0, true);
    if (kind == UnitKind::Miner) Range(out, at + ".target.distance", level.target.distance, kMinerReach, false);
    if (kind != UnitKind::Boss && level.Abilities.empty())
      out.Error(at + ".Abilities", "empty: the first ability carries the unit's damage");
    // The empty list was reported just above; testing it again keeps index 0 valid and avoids a
    // second message.
    if (kind == UnitKind::Miner && !level.Abilities.empty() && level.Abilities[0].name != "Break")
      out.Error(at + ".Abilities[0].name", fmt::format("the miner's first ability must be \"Break\", got \"{}\"", level.Abilities[0].name));

    // Names must be unique within one level only; the same ability is expected to return in the
    // next level.
    std::set<std::string> names;
    for (size_t a = 0; a < level.Abilities.size(); ++a) {
      const AbilityInfo& ability = level.Abilities[a];
      const std::string abilityAt = fmt::format("{}.Abilities[{}]", at, a);
      if (!names.insert(ability.name).second)
        out.Error(abilityAt + ".name", fmt::format("\"{}\" is listed twice (abilities are kept by class name)", ability.name));
      Range(out, abilityAt + ".data.speedAnim", ability.data.speedAnim, 0, true);
      Range(out, abilityAt + ".data.dmg", ability.data.dmg, 0, false);
      // A null rawParams counts as an empty id, which is an error only for the classes that need a
      // table.
      CheckRawParams(ctx, out, abilityAt + ".data.rawParams.id", ability.name, ability.data.rawParams ? ability.data.rawParams->id : "");
      // Made anew for each ability, so two abilities of a level may share a condition name, but
      // one ability may not list it twice.
      std::set<std::string> conditions;
      for (size_t c = 0; c < ability.conditions->size(); ++c) {
        const ConditionInfo& condition = (*ability.conditions)[c];
        const std::string conditionAt = fmt::format("{}.conditions[{}]", abilityAt, c);
        if (!conditions.insert(condition.name).second)
          out.Error(conditionAt + ".name", fmt::format("\"{}\" is listed twice", condition.name));
        CheckRawParams(ctx, out, conditionAt + ".rawParams.id", condition.name, condition.rawParams ? condition.rawParams->id : "");
      }
    }
  }
  // Replaces the -1 once the file has been read, even if value checks failed; a boss whose shape
  // is wrong keeps -1.
  if (kind == UnitKind::Boss) ctx.bossLevels[boss] = entries;
}

}  // namespace

void CheckItemTable(DataCheckContext& ctx) {
  const std::string path = "Data/Item/DataItem";
  JsonProblems out{ctx, path + ".json"};
  auto items = ReadStrict<ItemRuntime::Data>(ctx, path, out);
  if (!items) return;
  // Set only after the file was read, so an unreadable table leaves ctx.items untouched instead of
  // looking like a table with no items.
  ctx.items.emplace();
  std::map<std::string, size_t> first;
  for (size_t i = 0; i < items->data.size(); ++i) {
    const auto& item = items->data[i];
    const std::string at = fmt::format("data[{}]", i);
    // Unknown ids never reach the map of first positions, so they cannot count as duplicates or
    // hide a missing item. If data[0] and data[2] share a known id, the second is reported with
    // "first at data[0]".
    if (!kWeaponItems.count(item.id)) {
      out.Error(at + ".id", fmt::format("unknown item id \"{}\" (the weapon options are Item_W_Aka, Item_W_Laser, "
                                        "Item_W_Meteorite and Item_W_100T)", item.id));
    } else if (auto [it, added] = first.emplace(item.id, i); !added) {
      out.Error(at + ".id", fmt::format("duplicate item id \"{}\" (first at data[{}])", item.id, it->second));
    } else {
      ctx.items->insert(item.id);
    }
    // These checks run for unknown and duplicate entries as well, so their other mistakes show in
    // the same run.
    if (item.name.empty()) out.Error(at + ".name", "empty (it names the option and its icon)");
    Range(out, at + ".timing", item.timing, 0, true);
    Range(out, at + ".timeDistance", item.timeDistance, 0, true);
    Range(out, at + ".element.timeNext", item.element.timeNext, 0, false);
    Range(out, at + ".element.dmg", item.element.dmg, 0, true);
    if (item.element.id.empty()) out.Error(at + ".element.id", "empty (it names the bullet)");
  }
  // The empty position marks a problem of the whole file, since an absent item has no entry to
  // point at.
  for (const auto& id : kWeaponItems)
    if (!first.count(id)) out.Error("", fmt::format("missing item \"{}\"", id));
}

void CheckUnitData(DataCheckContext& ctx) {
  Engine::Assets& assets = ctx.GetAssets();
  for (const auto& path : assets.PathsIn("Data/Soliders", kJson)) {
    // Noted before the check, so the name is listed even when its file turns out to be broken.
    ctx.soliderAssets.push_back(path.substr(path.rfind('/') + 1));
    CheckUnit(ctx, path, UnitKind::Solider);
  }
  // The loop below sees only files that exist, so a missing miner needs its own test.
  if (!assets.Exists("Data/Units/Miner", kJson)) ctx.report.Error("Data/Units/Miner.json", 0, "", "missing asset");
  for (const auto& path : assets.PathsIn("Data/Units", kJson)) {
    const std::string name = path.substr(path.rfind('/') + 1);
    // Other names in the folder are passed over without a report. The size test refuses a bare
    // "Boss_", which would give a boss with an empty name.
    if (name == "Miner") CheckUnit(ctx, path, UnitKind::Miner);
    else if (name.rfind("Boss_", 0) == 0 && name.size() > 5) CheckUnit(ctx, path, UnitKind::Boss);
  }

  const std::string bomb = "Data/Bomb/Boom";  // the bomb blocks' data
  JsonProblems bombOut{ctx, bomb + ".json"};
  if (auto boom = ReadStrict<BoomData>(ctx, bomb, bombOut)) {
    if (boom->data.empty()) {
      bombOut.Error("data", "empty (the bomb uses the first entry)");
    } else {
      // Only entry 0 has its values checked; later entries are held to the shape alone.
      Range(bombOut, "data[0].hp", boom->data[0].hp, 1, false);
      Range(bombOut, "data[0].radiusPower", boom->data[0].radiusPower, 1, false);
    }
  }

  for (const auto& path : assets.PathsIn("Data/Equipment", kJson)) {  // optional, never read by the game
    JsonProblems out{ctx, path + ".json"};
    if (auto equipment = ReadStrict<EquipmentData>(ctx, path, out)) {
      if (equipment->id.empty()) out.Error("id", "empty");
      if (equipment->data.empty()) out.Error("data", "no levels");
    }
  }
}

}  // namespace DataLoader::Runtime

// Crew asset rules: the built miner and crew trees walked with their loaded sets and data; the
// unit data files read as JSON for the effects they name. A problem every level shares is one line.
#include "game/characters/CharacterAssetRules.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetLint.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeFile.h"
#include "engine/ui/Sprite.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/characters/BaseAnimation.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/EnumObjectAnimation.h"
#include "game/characters/HeroManager.h"
#include "game/characters/SpawnZoneController.h"
#include "game/presentation/CharacterEffect.h"

namespace CharacterAssetRules {

namespace {
// Checks miner templates, crew managers and unit data and writes each problem to the log as an
// error line. CheckCharacters walks built node trees: each CharaterStateManager goes through its
// skins, motion set, states and level data, each HeroManager through its template and two zones.
// CheckEffectPaths works on the raw JSON instead. In CheckMiner a missing player, motion set or
// level table ends the run for that miner, because the later steps read it. This list is what
// CheckStates holds a motion set against, so a state added here becomes a demand on every miner.
constexpr ObjectState kMinerStates[] = {ObjectState::Appear, ObjectState::MoveFindTarget, ObjectState::Attack,
                                        ObjectState::Idle,   ObjectState::Drag,           ObjectState::Upgrade,
                                        ObjectState::Move,   ObjectState::RunAway};
}  // namespace

std::span<const ObjectState> MinerStates() { return kMinerStates; }

}  // namespace CharacterAssetRules

namespace {

using DataLoader::Runtime::CharacterData;
using DataLoader::Runtime::ObjectData;

constexpr std::string_view kJson[] = {".json"};
// Clip events that call another function are passed over; for this one the argument carries the
// event name the level data waits for.
constexpr std::string_view kOnEvent = "OnEvent";

// "level 3", "levels 1-7", "levels 1, 3-4"
std::string Levels(const std::vector<int>& levels) {
  // A run grows only while the next number is exactly one higher, so the numbers must come in
  // ascending order, as the loop in CheckLevels adds them.
  std::string out;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += j > i ? fmt::format("{}-{}", levels[i], levels[j]) : fmt::format("{}", levels[i]);
    // j is the last index of the run, so the next run starts right behind it. For {1, 3, 4} the
    // passes start at index 0 and 1, give "1" and "3-4", and leave i at 3.
    i = j + 1;
  }
  // The plural follows the count of levels, not of runs: {1, 2} is a single run but still reads
  // "levels 1-2".
  return (levels.size() > 1 ? "levels " : "level ") + out;
}

// Problems of one controller, each with the levels it holds for, reported in the order found.
class LevelProblems {
 public:
  void Add(int level, const std::string& problem) {
    // Problems are merged by their full text, so a message must not mention the level itself, or
    // each level would get its own line. Only the first sighting enters the text into _order.
    auto [it, added] = _levels.try_emplace(problem);
    if (added) _order.push_back(problem);
    it->second.push_back(level);
  }
  template <class F>
  void Each(F&& report) const {
    // The map sorts by text, so the order of discovery has to come from _order. The at() lookup
    // finds its key because Add puts each text into both members.
    for (const auto& problem : _order) report(Levels(_levels.at(problem)) + ": " + problem);
  }

 private:
  std::vector<std::string> _order;
  std::map<std::string, std::vector<int>> _levels;
};

// The player the controller's animations play on: its animation adapter's event source, then
// the first player at or below that (as the game finds them).
Engine::MotionPlayer* PlayerOf(const CharaterStateManager& miner) {
  // A reference already set on the controller wins; the search is the fallback and counts inactive
  // nodes too. The same holds for the event source below, and a miss at either step gives null.
  const EnumObjectAnimation* adapter = miner.animator.Get();
  if (!adapter) adapter = miner.GetNode().FindBelow<EnumObjectAnimation>(Engine::Inactive::Include);
  if (!adapter) return nullptr;
  const BaseAnimation* source = adapter->animation.Get();
  if (!source) source = adapter->GetNode().FindBelow<BaseAnimation>(Engine::Inactive::Include);
  return source ? source->GetNode().FindBelow<Engine::MotionPlayer>(Engine::Inactive::Include) : nullptr;
}

std::set<std::string> FiredEvents(const Engine::MotionSet& set) {
  // Gathered over all clips of the set, whichever state plays them, so an event counts as fired if
  // one clip anywhere carries it.
  std::set<std::string> fired;
  for (const auto& clip : set.clips)
    for (const auto& event : clip.events)
      if (event.function == kOnEvent) fired.insert(event.argument);
  return fired;
}

void CheckStates(const Engine::MotionSet& set, const std::string& at, Engine::Log& log) {
  // The state is looked up by the name ObjectStateName gives, so renaming an animation state
  // breaks the link even if its clip is unchanged.
  for (ObjectState state : CharacterAssetRules::MinerStates()) {
    const std::string name = ObjectStateName(state);
    if (set.StateIndex(name) < 0)
      log.Error(fmt::format("{}: {} has no state '{}', which the miner enters", at, set.label, name));
  }
  // Negative when the set has no such state. The loop above has then reported it, since Attack is
  // in kMinerStates, and the test below skips it instead of indexing with -1.
  const int attack = set.StateIndex(ObjectStateName(ObjectState::Attack));
  const std::string speed(AnimationCharacterFarmeByFarme::SPEED_PARAMETER);
  // A missing parameter is reported alone; which parameter the Attack state plays at is looked at
  // only once the parameter exists.
  if (set.ParameterIndex(speed) < 0)
    log.Error(fmt::format("{}: {} has no parameter '{}' (the mining speed)", at, set.label, speed));
  else if (attack >= 0 && set.states[static_cast<size_t>(attack)].speedParameter != speed)
    log.Error(fmt::format("{}: {}: state 'Attack' does not play at '{}', so the mining speed would not show", at,
                          set.label, speed));
}

void CheckLevels(const CharaterStateManager& miner, const CharacterData& data, const std::set<std::string>& fired,
                 const std::string& setLabel, const std::string& at, Engine::Log& log) {
  Engine::Assets& assets = Engine::CurrentRuntime()->GetAssets();
  std::vector<CharacterEffect*> effects;
  miner.GetNode().FindAllBelow(effects, Engine::Inactive::Include);
  // Collected once, before the loop, because the tree is the same for all levels and only the data
  // differs.
  std::set<std::string> effectNames;
  for (const CharacterEffect* effect : effects) effectNames.insert(effect->effectName);

  LevelProblems problems;
  // An empty event name is taken as no event asked for and passes without a line.
  const auto needEvent = [&](int level, const std::string& what, const std::string& event) {
    if (!event.empty() && !fired.count(event))
      problems.Add(level, fmt::format("{} waits for event '{}', which no clip of {} fires", what, event, setLabel));
  };
  // Paths carry no extension, which is why the message adds it. An empty path passes, in step with
  // CharacterSkin::OnLoad, which changes nothing for it.
  const auto needTexture = [&](int level, const char* what, const std::string& path) {
    if (!path.empty() && !assets.Exists<Engine::Sprite>(path))
      problems.Add(level, fmt::format("{} texture '{}' is not an image (assets/{}.png)", what, path, path));
  };
  for (size_t i = 0; i < data.data.size(); ++i) {
    // Levels count from 1 and the list from 0, so entry 0 is level 1, the same rule as in
    // CharaterStateManager::GetDataByLevel.
    const int level = static_cast<int>(i) + 1;
    const ObjectData& entry = data.data[i];
    for (const auto& ability : entry.Abilities) {
      needEvent(level, "ability '" + ability.name + "'", ability.data.animEventName);
      // An ability with an event needs two names fired: the event and the end event derived from
      // it. Without this test an empty name would also be turned into an end event and then be
      // missed in the clips.
      if (!ability.data.animEventName.empty())
        needEvent(level, "ability '" + ability.name + "' (its end)", BaseAnimation::EndEventOf(ability.data.animEventName));
    }
    for (const auto& effect : entry.vfxInfos) {
      needEvent(level, "effect '" + effect.name + "'", effect.data.eventActive);
      // The link to the tree is the entry's name, not its resource path; the path is checked by
      // CheckEffectPaths.
      if (!effectNames.count(effect.name))
        problems.Add(level, fmt::format("effect '{}' has no CharacterEffect of that effectName below the miner, so it "
                                        "never shows", effect.name));
    }
    for (const auto& sound : entry.soundInfos) needEvent(level, "sound '" + sound.pathResource + "'", sound.eventActive);
    // A texture is demanded only where its swapper is set, because CharaterStateManager::Dress
    // skips a swapper that is not there and the path would go unused. The pickaxe follows the same
    // rule.
    if (miner.meshSkinner) needTexture(level, "body", entry.resources.pathSkin);
    if (miner.pickaxeSkinner) needTexture(level, "pickaxe", entry.resources.pathWeaponSkin);
  }
  // Reported after the loop, since only then is the list of levels behind each problem complete.
  problems.Each([&](const std::string& line) { log.Error(fmt::format("{}: {}", at, line)); });
}

// The body's texture swapper must not reach the pickaxe: it would dress the pickaxe as the body.
void CheckSkins(const CharaterStateManager& miner, const std::string& at, Engine::Log& log) {
  if (!miner.meshSkinner || !miner.pickaxeSkinner) return;
  // Gathered with the same search CharacterSkin::OnCreated uses, inactive nodes included, so the
  // check sees the views the swappers would dress.
  std::vector<Engine::MeshView*> body, tool;
  miner.meshSkinner->GetNode().FindAllBelow(body, Engine::Inactive::Include);
  miner.pickaxeSkinner->GetNode().FindAllBelow(tool, Engine::Inactive::Include);
  // Compared by address: a view found from both nodes is one object that both swappers would write
  // to, as happens when the pickaxe hangs below the body's swapper.
  const std::set<Engine::MeshView*> toolViews(tool.begin(), tool.end());
  for (Engine::MeshView* view : body)
    if (toolViews.count(view))
      log.Error(fmt::format("{}: the body's Skinner on '{}' also dresses '{}', a part of the pickaxe", at,
                            miner.meshSkinner->GetNode().Path(), view->GetNode().Path()));
}

void CheckMiner(const std::string& file, const CharaterStateManager& miner, Engine::Log& log) {
  const std::string at = fmt::format("{}: node '{}': {}", file, miner.GetNode().Path(), miner.ClassName());
  // Skins come first because they need neither motion set nor level data, so they are checked even
  // if one of the returns below cuts the rest short.
  CheckSkins(miner, at, log);
  Engine::MotionPlayer* player = PlayerOf(miner);
  if (!player) {
    log.Error(fmt::format("{}: no animation adapter, event source and motion player below it", at));
    return;
  }
  const Engine::Handle<Engine::MotionSet>& set = player->CurrentSet();
  if (!set) {
    log.Error(fmt::format("{}: the MotionPlayer on '{}' has no motion set", at, player->GetNode().Path()));
    return;
  }
  // States need only the motion set, so they are checked before the level data is asked for.
  CheckStates(*set, at, log);
  if (!miner.characterData) {
    log.Error(fmt::format("{}: no characterData (the miner's level data)", at));
    return;
  }
  CheckLevels(miner, *miner.characterData, FiredEvents(*set), set->label, at, log);
}

bool HoldsController(const nlohmann::json& node) {
  // Works on the template's JSON, where attachments are known by their type name. Only the node's
  // own list is read, not its children, so a controller further down does not count.
  const auto attachments = node.find("attachments");
  if (attachments == node.end() || !attachments->is_array()) return false;
  for (const auto& a : *attachments) {
    // value() throws on anything but an object, so a stray entry is skipped first.
    if (!a.is_object()) continue;
    const std::string type = a.value("type", "");
    if (type == "CharaterStateManager" || type == "GunnerStateManager") return true;
  }
  return false;
}

void CheckZone(const std::string& at, const char* field, const SpawnZoneController* zone, int maxMiner, Engine::Log& log) {
  if (!zone) {
    log.Error(fmt::format("{}: {} is not set", at, field));
    return;
  }
  // Counts listed slots, empty ones included; those get their own line in the loop below. With
  // maxMiner 10 and 8 slots this logs once and the slots are still checked. The cast keeps the
  // comparison signed.
  if (static_cast<int>(zone->spawnTransform.size()) < maxMiner)
    log.Error(fmt::format("{}: {} on '{}' has {} slots; it needs maxMiner ({})", at, field, zone->GetNode().Path(),
                          zone->spawnTransform.size(), maxMiner));
  for (const auto& slot : zone->spawnTransform) {
    // The empty slot has to be ruled out first, as the other branch reads through it.
    if (!slot) log.Error(fmt::format("{}: {} on '{}' lists an empty slot", at, field, zone->GetNode().Path()));
    else if (slot->ChildCount() > 0)
      log.Error(fmt::format("{}: slot '{}' of {} holds a child, so it never counts as free", at, slot->Path(), field));
  }
}

void CheckCrew(const std::string& file, const HeroManager& crew, Engine::Log& log) {
  const std::string at = fmt::format("{}: node '{}': HeroManager", file, crew.GetNode().Path());
  if (!crew.hero) log.Error(fmt::format("{}: no miner template (hero)", at));
  else if (!HoldsController(crew.hero->node))
    log.Error(fmt::format("{}: the miner template '{}' has no CharaterStateManager on its top node", at, crew.hero->path));
  // The zones do not depend on the template, so they are checked even when the hero is missing. An
  // unset reference arrives as null and CheckZone reports it under the field name given here.
  CheckZone(at, "_activeZoneController", crew._activeZoneController.Get(), crew.maxMiner, log);
  CheckZone(at, "_spawnZoneController", crew._spawnZoneController.Get(), crew.maxMiner, log);
}

void CheckCharacters(const std::string& file, const std::vector<Engine::Node*>& tops, Engine::Log& log) {
  for (Engine::Node* top : tops) {
    // Miners and crews are searched separately in each tree, so a file may hold both, one or
    // neither; with neither, nothing is logged.
    std::vector<CharaterStateManager*> miners;
    top->FindAllBelow(miners, Engine::Inactive::Include);
    for (const CharaterStateManager* miner : miners) CheckMiner(file, *miner, log);
    std::vector<HeroManager*> crews;
    top->FindAllBelow(crews, Engine::Inactive::Include);
    for (const HeroManager* crew : crews) CheckCrew(file, *crew, log);
  }
}

bool IsEffect(const nlohmann::json& node) {
  // The node's own attachments are tried before its children, and the first emitter found at any
  // depth ends the search. An attachment without a type reads as an empty name and does not match.
  if (const auto attachments = node.find("attachments"); attachments != node.end() && attachments->is_array())
    for (const auto& a : *attachments)
      if (a.is_object() && a.value("type", "") == "FxEmitter") return true;
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& child : *children)
      if (IsEffect(child)) return true;
  return false;
}

bool IsEffect(const Engine::TemplateAsset& effect) { return IsEffect(effect.node); }

// The "pathResource" of every entry of every "vfxInfos" list, wherever it sits in the file.
void CollectEffects(const Engine::Json::Value& value, std::set<std::string>& paths) {
  if (value.is_array()) {
    for (const auto& item : value) CollectEffects(item, paths);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // A match does not end the descent: the list is also walked by the recursive call below, so a
    // "vfxInfos" nested inside an entry is found as well.
    if (it.key() == "vfxInfos" && it->is_array()) {
      for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        const auto data = entry.find("data");
        // Each test guards the next, as get() throws on a value that is no string. The entry
        // {"data": {"pathResource": "fx/hit"}} adds "fx/hit"; one without a data object or with a
        // number as path adds nothing.
        if (data != entry.end() && data->is_object() && data->contains("pathResource") && (*data)["pathResource"].is_string())
          paths.insert((*data)["pathResource"].get<std::string>());
      }
    }
    CollectEffects(*it, paths);
  }
}

void CheckEffectPaths(Engine::Runtime& rt, Engine::Log& log) {
  Engine::Assets& assets = rt.GetAssets();
  for (const auto& path : assets.PathsIn("Data", kJson, true)) {
    auto source = assets.Read(path, kJson);
    if (!source) continue;
    auto json = Engine::Json::Parse(source->text, nullptr);
    if (!json) continue;  // the data check reports unreadable data
    // One set per file: an effect named by ten levels of a file gives one line, while two files
    // naming it give one each, as the line starts with the source's label.
    std::set<std::string> effects;
    CollectEffects(*json, effects);
    for (const auto& effect : effects) {
      // The two problems exclude each other. A missing template gets the first line, and only one
      // that was loaded is searched for an emitter.
      if (!assets.Exists<Engine::TemplateAsset>(effect)) {
        log.Error(fmt::format("{}: vfxInfos: effect \"{}\" has no template (assets/{}.json)", source->Label(), effect, effect));
      } else if (auto loaded = assets.Get<Engine::TemplateAsset>(effect); loaded && !IsEffect(*loaded)) {
        log.Error(fmt::format("{}: vfxInfos: \"{}\" holds no FxEmitter, so nothing would show", source->Label(), effect));
      }
    }
  }
}

}  // namespace

void AddCharacterAssetRules() {
  // The rule is handed a file name and that file's top nodes, while the check below gets the
  // runtime and finds its own files under "Data".
  Engine::AssetLint::AddRule("miners and the crew", CheckCharacters);
  Engine::AssetLint::AddCheck("unit effects are effects", CheckEffectPaths);
}

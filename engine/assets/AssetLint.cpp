// Asset check: every node file is built in a quiet state, checked, and freed without hooks.
#include "engine/assets/AssetLint.h"

#include <fmt/format.h>

#include <map>

#include "engine/audio/Sound.h"
#include "engine/core/Json.h"
#include "engine/motion/MotionSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/NodeFile.h"
#include "engine/ui/Sprite.h"

namespace Engine {

namespace {
// The map is a function-local static, so it is built on the first call and registrations made
// during start-up find it ready whatever order the files initialise in. Being a std::map, it also
// makes the rules run in name order, which keeps the log order the same between runs.
std::map<std::string, AssetLint::Rule>& Rules() {
  static std::map<std::string, AssetLint::Rule> rules;
  return rules;
}

// An array because Read and PathsIn take a span of extensions; with this one entry both of them
// see .json files only.
constexpr std::string_view kJson[] = {".json"};

std::map<std::string, AssetLint::Check>& Checks() {
  static std::map<std::string, AssetLint::Check> checks;
  return checks;
}
}  // namespace

// Assigning through the index operator is what lets a later registration replace an earlier one.
// Registering an empty function under a name switches that rule off, since CheckFile skips empty
// ones.
void AssetLint::AddRule(const std::string& name, Rule rule) { Rules()[name] = std::move(rule); }

void AssetLint::AddCheck(const std::string& name, Check check) { Checks()[name] = std::move(check); }

namespace {
// Loads one asset the way the game would; what its loader logs counts against the summary.
template <class T>
void CheckOne(Runtime& runtime, const std::string& path, LintSummary& summary) {
  // The log's counters only run on for the whole process, so the asset's share is the difference
  // across the load: 4 errors before and 6 after add 2 problems. An asset already in the cache
  // runs no loader here, so it adds to the file count but its errors are not counted a second
  // time.
  Log& log = runtime.GetLog();
  const uint64_t errorsBefore = log.Count(LogLevel::Error);
  const uint64_t warningsBefore = log.Count(LogLevel::Warning);
  ++summary.files;
  runtime.GetAssets().Get<T>(path);
  summary.problems += static_cast<int>(log.Count(LogLevel::Error) - errorsBefore);
  summary.warnings += static_cast<int>(log.Count(LogLevel::Warning) - warningsBefore);
}

template <class T>
void CheckKind(Runtime& runtime, LintSummary& summary) {
  // The empty folder with the recursive flag means the whole asset tree. PathsIn gives one path
  // even when a file exists with two of the type's extensions, so it is counted once.
  for (const auto& path : runtime.GetAssets().PathsIn("", T::Extensions(), true)) CheckOne<T>(runtime, path, summary);
}

// Every texture a material names is an image in the assets (the images themselves are checked as sprites).
void CheckMaterialTextures(Runtime& runtime, LintSummary& summary) {
  Assets& assets = runtime.GetAssets();
  Log& log = runtime.GetLog();
  // Taken before the loop so that the lines logged below can be counted as a difference. CheckAll
  // runs this after CheckKind<Material>, so Get answers from the cache and load errors do not
  // enter this difference.
  const uint64_t errorsBefore = log.Count(LogLevel::Error);
  for (const auto& path : assets.PathsIn("", Material::Extensions(), true)) {
    const auto material = assets.Get<Material>(path);  // one that does not load was reported already
    if (!material) continue;
    for (const auto& [key, texture] : material->textures) {
      // An empty name means the slot has no texture, which is allowed. Exists looks in the folder
      // index and decodes nothing.
      if (texture.empty() || assets.Exists<Sprite>(texture)) continue;
      log.Error(fmt::format("assets/{}.material: texture '{}': no image '{}' (looked for assets/{}.png)", path, key,
                            texture, texture));
    }
  }
  // Only problems grow here; the materials were already added to the file count when they were
  // loaded.
  summary.problems += static_cast<int>(log.Count(LogLevel::Error) - errorsBefore);
}
}  // namespace

void AssetLint::CheckFile(Runtime& runtime, const std::string& path, LintSummary& summary) {
  Log& log = runtime.GetLog();
  const uint64_t errorsBefore = log.Count(LogLevel::Error);
  const uint64_t warningsBefore = log.Count(LogLevel::Warning);
  auto source = runtime.GetAssets().Read(path, kJson);
  if (!source) {
    log.Error(fmt::format("assets/{}.json could not be read", path));
    return;
  }
  const std::string label = source->Label();
  std::string error;
  auto json = Json::Parse(source->text, &error);
  // A file that does not parse still counts as a file, and its error reaches the summary through
  // the difference at the end.
  if (!json) {
    ++summary.files;
    log.Error(fmt::format("{}: bad JSON: {}", label, error));
  } else if (json->is_object()) {
    // CheckOne keeps its own before and after counts, so this branch returns at once; falling
    // through to the end would add the same errors twice.
    if (json->contains("clips") && json->contains("states")) {  // an animation set, not a node file
      CheckOne<MotionSet>(runtime, path, summary);
      return;
    }
    // "nodes" wins when a file has both keys. A scene needs an array under "nodes", a template one
    // object under "node"; JSON with neither key is not a node file and is passed over without
    // being counted.
    const bool scene = json->contains("nodes");
    const nlohmann::json* nodes = scene ? &(*json)["nodes"] : (json->contains("node") ? &(*json)["node"] : nullptr);
    if (nodes) {
      ++summary.files;
      NodeFileBuilder builder(runtime, label);
      if (scene && nodes->is_array()) {
        for (const auto& n : *nodes) builder.Build(n, nullptr);
      } else if (!scene && nodes->is_object()) {
        builder.Build(*nodes, nullptr);
      } else {
        log.Error(fmt::format("{}: \"{}\" has the wrong shape", label, scene ? "nodes" : "node"));
      }
      // The rules run inside the callback because the built nodes exist only until the builder
      // abandons them; a rule must not keep the pointers in tops.
      builder.CheckAndAbandon([&](const std::vector<Node*>& tops) {
        for (const auto& entry : Rules()) {
          const std::string& name = entry.first;
          const Rule& rule = entry.second;
          if (!rule) continue;
          // Rules report through the same log, so their lines fall inside the difference taken
          // below along with those of the builder.
          GuardedWith([&] { return "asset rule '" + name + "' on " + label; }, [&] { rule(label, tops, log); });
        }
      });
    }
  }
  // Covers everything logged since the method began, from parsing to the last rule: a count that
  // went from 10 to 13 adds 3.
  summary.problems += static_cast<int>(log.Count(LogLevel::Error) - errorsBefore);
  summary.warnings += static_cast<int>(log.Count(LogLevel::Warning) - warningsBefore);
}

LintSummary AssetLint::CheckAll(Runtime& runtime) {
  LintSummary summary;
  for (const auto& path : runtime.GetAssets().PathsIn("", kJson, true)) {
    // rfind with start 0 can match only at the beginning, so it is a prefix test: "Data/Costs" is
    // skipped, while "Prefabs/Data/Costs" and "Database/Costs" are checked.
    if (path.rfind("Data/", 0) == 0 || path.rfind("dev/", 0) == 0) continue;  // tables and settings: --check-data
    CheckFile(runtime, path, summary);
  }
  // These go by file extension rather than by JSON content. Materials must come before
  // CheckMaterialTextures, which relies on their load errors having been counted here.
  CheckKind<Mesh>(runtime, summary);
  CheckKind<Material>(runtime, summary);
  CheckKind<Sprite>(runtime, summary);
  CheckKind<Sound>(runtime, summary);
  CheckMaterialTextures(runtime, summary);
  Log& log = runtime.GetLog();
  // A fresh starting point: the steps above have already added their own lines, so counting from
  // the start of the method would add them again.
  const uint64_t errorsBefore = log.Count(LogLevel::Error);
  const uint64_t warningsBefore = log.Count(LogLevel::Warning);
  for (const auto& entry : Checks()) {
    const std::string& name = entry.first;
    const Check& check = entry.second;
    if (check) GuardedWith([&] { return "asset check '" + name + "'"; }, [&] { check(runtime, log); });
  }
  summary.problems += static_cast<int>(log.Count(LogLevel::Error) - errorsBefore);
  summary.warnings += static_cast<int>(log.Count(LogLevel::Warning) - warningsBefore);
  log.Flush();
  return summary;
}

}  // namespace Engine

// Sound rules: keys looked up in the asset store, data files walked as JSON, clips decoded once.
#include "game/presentation/SoundAssetRules.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetLint.h"
#include "engine/audio/ClipSamples.h"
#include "engine/audio/Sound.h"
#include "engine/core/Json.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/presentation/ObjectSound.h"
#include "game/presentation/SoundKeys.h"

namespace {

// Registers three asset checks that report missing or unmixable sounds as log errors and carry on,
// so one run lists several problems. Keys come from three places: ObjectSound components in node
// trees, the code's own list, and "soundInfos" lists in the JSON under "Data". All of them are
// tested through HasClip. The third check goes the other way, from the files under "Sound" to
// whether each can be decoded.
constexpr std::string_view kJson[] = {".json"};

// An empty key counts as missing without asking the store, since the path would otherwise be the
// bare sound folder.
bool HasClip(Engine::Assets& assets, std::string_view key) {
  return !key.empty() && assets.Exists<Engine::Sound>(std::string(Engine::Sound::kFolder) + std::string(key));
}

std::string NoClip(std::string_view key) { return fmt::format("sound \"{}\" has no clip under assets/Sound/", key); }

void CheckSoundEffects(const std::string& file, const std::vector<Engine::Node*>& tops, Engine::Log& log) {
  // Without a current runtime there are no assets to look in, so the rule reports nothing.
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!rt) return;
  for (Engine::Node* top : tops) {
    std::vector<ObjectSound*> sounds;
    top->FindAllBelow(sounds, Engine::Inactive::Include);
    for (const ObjectSound* sound : sounds) {
      if (HasClip(rt->GetAssets(), sound->pathSound)) continue;
      log.Error(fmt::format("{}: node '{}': ObjectSound: {}", file, sound->GetNode().Path(), NoClip(sound->pathSound)));
    }
  }
}

// The "pathResource" of every entry of every "soundInfos" list, wherever it sits in the file.
void CollectSoundInfos(const Engine::Json::Value& value, std::set<std::string>& keys) {
  if (value.is_array()) {
    for (const auto& item : value) CollectSoundInfos(item, keys);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() == "soundInfos" && it->is_array()) {
      for (const auto& entry : *it)
        if (entry.is_object() && entry.contains("pathResource") && entry["pathResource"].is_string())
          keys.insert(entry["pathResource"].get<std::string>());
    }
    // The walk also enters the list just handled, so a "soundInfos" nested inside one of its
    // entries is found too. For {"units": [{"soundInfos": [{"pathResource": "A"}]}]} it goes
    // object, array, object, and then inserts "A".
    CollectSoundInfos(*it, keys);
  }
}

// The game's scenes play the code's keys; an asset tree without them (a tool's, a test's) needs none.
bool HoldsTheGame(const Engine::Assets& assets) {
  return assets.Exists("Scenes/Prototype", kJson) || assets.Exists("Scenes/Loading", kJson);
}

void CheckPlayedKeys(Engine::Runtime& rt, Engine::Log& log) {
  Engine::Assets& assets = rt.GetAssets();
  if (HoldsTheGame(assets)) {
    for (std::string_view key : SoundKeys::All()) {
      if (!HasClip(assets, key))
        log.Error(fmt::format("the game plays sound \"{}\", which has no clip under assets/Sound/", key));
    }
  }
  for (const auto& path : assets.PathsIn("Data", kJson, true)) {
    auto source = assets.Read(path, kJson);
    if (!source) continue;
    auto json = Engine::Json::Parse(source->text, nullptr);
    if (!json) continue;  // the data check reports unreadable data
    // A fresh set for each file: a key repeated within one file is reported once, while two files
    // naming the same missing key each get their own line.
    std::set<std::string> keys;
    CollectSoundInfos(*json, keys);
    for (const auto& key : keys)
      if (!HasClip(assets, key)) log.Error(fmt::format("{}: soundInfos: {}", source->Label(), NoClip(key)));
  }
}

void CheckClipsMix(Engine::Runtime& rt, Engine::Log& log) {
  Engine::Assets& assets = rt.GetAssets();
  for (const auto& path : assets.PathsIn("Sound", Engine::Sound::Extensions(), true)) {
    auto source = assets.Read(path, Engine::Sound::Extensions());
    if (!source) continue;
    std::string problem;
    // The order matters: the extension is settled first because the last step decodes WAV only,
    // and a bad header is skipped before decoding so that the file is not reported twice. Each
    // clip gets at most one line from this chain.
    if (source->extension != ".wav") {
      log.Error(fmt::format("{}: only WAV clips are mixed; it would play silent", source->Label()));
    } else if (!Engine::Sound::ReadHeader(source->text, source->extension, nullptr)) {
      continue;  // the sound loader reported the file already
    } else if (!Engine::ClipSamples::DecodeWav(source->text, &problem)) {
      log.Error(fmt::format("{}: {}", source->Label(), problem));
    }
  }
}

}  // namespace

// The checks are private to this file, so they take part only once this has been called.
void AddSoundAssetRules() {
  Engine::AssetLint::AddRule("sound effects have clips", CheckSoundEffects);
  Engine::AssetLint::AddCheck("played sound keys have clips", CheckPlayedKeys);
  Engine::AssetLint::AddCheck("sound clips can be mixed", CheckClipsMix);
}

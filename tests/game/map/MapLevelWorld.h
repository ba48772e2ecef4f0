// Test world for the map's level life: the map sandbox scene over a copy of the shipped assets
// (tables and maps replaceable per test), saved without its director (and its crew), the
// level life switched on; the level timer, the loading screen, the popup manager and the tap
// input with its pickaxe added, and the analytics captured.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestRuntime.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "game/characters/HeroManager.h"
#include "game/core/CooldownSystem.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/LoadingPresenter.h"
#include "game/map/CameraRaycast.h"
#include "game/map/GenerateMapController.h"
#include "game/map/PickaxeEffect.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/ui/PopupUI.h"
#include "tests/game/config/HubTest.h"

namespace Testing {

class MapLevelWorld : public RuntimeTest {
 protected:
  struct Options {
    std::map<std::string, std::string> files;  // asset-relative path -> new text
    int level = 1;
    int subLevel = 1;
    bool crew = false;     // keep the crew manager (it starts mining after the fly-in)
    bool loading = false;  // the loading screen
    bool popups = false;   // the popup manager
    bool taps = false;     // the tap input and the tap pickaxe

    Options& File(std::string path, std::string text) {
      files[std::move(path)] = std::move(text);
      return *this;
    }
    Options& Saved(int savedLevel, int savedSubLevel) {
      level = savedLevel;
      subLevel = savedSubLevel;
      return *this;
    }
    Options& Crew() {
      crew = true;
      return *this;
    }
    Options& Loading() {
      loading = true;
      return *this;
    }
    Options& Popups() {
      popups = true;
      return *this;
    }
    Options& Taps() {
      taps = true;
      return *this;
    }
  };

  void MakeWorld(Options options) {
    std::filesystem::copy(ORECREW_SOURCE_ASSETS, _assets.Path(), std::filesystem::copy_options::recursive);
    for (const auto& [path, text] : options.files) std::ofstream(_assets.Path() / path) << text;
    WriteScene(options.crew);
    auto runtime = TestRuntimeOptions::WithAssets(_assets.Path());
    Engine::MemoryPrefStore::Values prefs;
    prefs["LevelKey"] = "{\"level\":" + std::to_string(options.level) + ",\"subLevel\":" +
                        std::to_string(options.subLevel) + "}";
    runtime.prefs = std::make_unique<Engine::MemoryPrefStore>(std::move(prefs));
    Restart(std::move(runtime));
    Rt().GetTrace().KeepLines(1'000'000);
    ASSERT_TRUE(Rt().LoadSceneNow(kScene));
    Engine::Node& bar = Rt().MakeNode("TimerBar");
    bar.Attach<Engine::UiImage>();
    timer = &bar.Attach<UI::LevelTimer>();
    if (options.loading) {
      Engine::Node& loading = Rt().MakeNode("Loading");
      loading.Attach<Engine::UiSurface>();
      Rt().MakeNode("Image", &loading).Attach<Engine::UiImage>();
      loading.Attach<LoadingPresenter>();
    }
    if (options.popups) {
      Engine::Node& popups = Rt().MakeNode("PopupManager");
      popups.Attach<Engine::UiSurface>();
      popups.Attach<PopupManager>();
    }
    if (options.taps) {
      Rt().MakeNode("Tap").Attach<CameraRaycast>().layerMask = Engine::LayerBit(0);
      Engine::Node& holder = Rt().MakeNode("Pickaxe");
      pickaxe = &holder.Attach<PickaxeEffect>();
      pickaxe->effect = Rt().GetAssets().Get<Engine::TemplateAsset>("VFX/Pickaxe Dig");
      pickaxe->pickaxeContainer = &Rt().MakeNode("Container", &holder);
      pickaxe->effectParent = &Rt().MakeNode("Effects", &holder);
    }
    builder = GenerateMapController::Instance();
    ASSERT_NE(builder, nullptr);
    builder->Analytics().SetServices(std::make_shared<Engine::EventAnalyticsRecorder>(analytics),
                                     std::make_shared<Engine::DesignAnalyticsRecorder>(analytics));
    Rt().Flush();
  }

  static constexpr const char* kScene = "LevelLife";

  // The map sandbox scene without its director, its idle level timer (the world brings its own)
  // and, unless asked for, its crew; the map builder running the level.
  void WriteScene(bool crew) {
    std::ifstream in(_assets.Path() / "Scenes/MapSandbox.json");
    auto scene = nlohmann::json::parse(in);
    auto& nodes = scene["nodes"];
    for (auto it = nodes.begin(); it != nodes.end();) {
      const std::string name = (*it)["name"];
      if (name == "Director" || name == "LevelTimer" || (name == "Crew" && !crew)) {
        it = nodes.erase(it);
        continue;
      }
      if (name == "Map") (*it)["attachments"][0]["fields"]["runLevel"] = true;
      ++it;
    }
    std::ofstream(_assets.Path() / "Scenes" / (std::string(kScene) + ".json")) << scene.dump(1);
  }

  // Frames until the running fly-in has landed (at most 10 s).
  void LandFlyIn() {
    for (int i = 0; i < 600 && builder->IsFlyingIn(); ++i) game->Frames(1);
    ASSERT_FALSE(builder->IsFlyingIn());
  }
  // Every block of the map switched off, then one "ChangeMapState": the map counts as cleared.
  void ClearMap() {
    for (auto& block : builder->cubeInMap)
      if (block) block->SetOn(false);
    Bus().Notify(Const::ObserverKey::CHANGE_MAP_STATE_KEY);
  }
  int SubLevel() { return Controller::GameDataLoader::Instance()->LevelSaveData()->GetData().subLevel; }
  int Level() { return Controller::GameDataLoader::Instance()->LevelSaveData()->GetData().level; }
  bool TimerRunning() { return Cooldown::CooldownSystem::Instance()->IsOnCooldown(UI::LevelTimerPresenter::kCooldownId) && !timer->isStop; }
  int OnTargets() {
    int on = 0;
    for (const auto& target : builder->girdMap) on += target && target->OnSelf();
    return on;
  }
  // Trace lines of a kind ("topic", "sound", "analytics"), in order, frames cut off.
  std::vector<std::string> Traced(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& line : Rt().GetTrace().Lines()) {
      if (line.rfind(kind + " ", 0) != 0) continue;
      std::string detail = line.substr(kind.size() + 1);
      out.push_back(detail.substr(0, detail.rfind(" @")));
    }
    return out;
  }
  int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  // Recorded analytics calls of a type ("event", "user_property", "design_event").
  std::vector<nlohmann::json> Reported(const std::string& type) {
    std::vector<nlohmann::json> out;
    for (const auto& line : analytics->Parsed())
      if (line.value("type", "") == type) out.push_back(line);
    return out;
  }
  static Quillfen::DesignPattern::Observer& Bus() {
    return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  }

  GenerateMapController* builder = nullptr;
  UI::LevelTimerPresenter* timer = nullptr;
  PickaxeEffect* pickaxe = nullptr;
  std::shared_ptr<Engine::AnalyticsCapture> analytics = std::make_shared<Engine::AnalyticsCapture>();

 private:
  TempDir _assets;
};

}  // namespace Testing

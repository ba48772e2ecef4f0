// Test fixture for the two hubs: a fresh runtime over the fixture tables (or a copy of them
// with files replaced or removed), an optional populated preference store, and both hubs made
// the way the loading scene makes them.
#pragma once

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/scene/Ref.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"
#include "game/save/GameDataLoader.h"

namespace Testing {

class HubTest : public RuntimeTest {
 protected:
  using Prefs = Engine::MemoryPrefStore::Values;
  // Relative path under the assets root -> new text, or nothing to remove the file.
  using Changes = std::map<std::string, std::optional<std::string>>;

  // A new runtime over assets (the fixture set when empty) with the store holding prefs.
  void Restart(const std::filesystem::path& assets = {}, Prefs prefs = {}) {
    TestRuntimeOptions options = TestRuntimeOptions::WithAssets(assets.empty() ? FixtureAssets() : assets);
    options.prefs = std::make_unique<Engine::MemoryPrefStore>(std::move(prefs));
    RuntimeTest::Restart(std::move(options));
  }
  // The fixture tables copied to a temporary folder with the changes applied.
  std::filesystem::path FixtureCopy(const Changes& changes) {
    _copy.emplace();
    std::filesystem::copy(FixtureAssets() / "Data", _copy->Path() / "Data", std::filesystem::copy_options::recursive);
    for (const auto& [path, text] : changes) {
      if (text) _copy->Write(path, *text);
      else std::filesystem::remove(_copy->Path() / path);
    }
    return _copy->Path();
  }

  DataLoader::Runtime::DataConfigLoader& MakeConfig(float dmgBoomLevel = 0, bool clearMinerAndUpgrade = true) {
    auto& node = Rt().MakeNode("Config");
    node.SetOn(false);  // scene fields are set before the hub is created
    auto& hub = node.Attach<DataLoader::Runtime::DataConfigLoader>();
    hub.DmgBoomLevel = dmgBoomLevel;
    hub._ClearMinerAndUpgrade = clearMinerAndUpgrade;
    node.SetOn(true);
    return hub;
  }
  Controller::GameDataLoader& MakeSaves() { return Rt().MakeNode("Save").Attach<Controller::GameDataLoader>(); }
  // Both hubs, configuration first.
  void MakeHubs(const std::filesystem::path& assets = {}, Prefs prefs = {}) {
    Restart(assets, std::move(prefs));
    config = &MakeConfig();
    saves = &MakeSaves();
  }

  Engine::PrefStore& Store() { return Rt().GetPrefs(); }
  Engine::MemoryPrefStore& MemoryStore() { return dynamic_cast<Engine::MemoryPrefStore&>(Rt().GetPrefs()); }
  std::string Stored(std::string_view key) { return Store().Text(key).value_or("<absent>"); }

  DataLoader::Runtime::DataConfigLoader* config = nullptr;
  Controller::GameDataLoader* saves = nullptr;

 private:
  std::optional<TempDir> _copy;
};

// Collects the payloads of one topic while it lives.
class TopicLog : public Engine::Trackable {
 public:
  explicit TopicLog(std::string_view topic) : _topic(topic) {
    Bus().AddObserver(_topic, Quillfen::DesignPattern::CallBackObserver(this, &TopicLog::On));
  }
  ~TopicLog() override { Bus().RemoveObserver(_topic, Quillfen::DesignPattern::CallBackObserver(this, &TopicLog::On)); }

  size_t Count() const { return payloads.size(); }
  std::vector<std::any> payloads;

 private:
  static Quillfen::DesignPattern::Observer& Bus() {
    return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  }
  void On(const std::any& data) { payloads.push_back(data); }
  std::string _topic;
};

}  // namespace Testing

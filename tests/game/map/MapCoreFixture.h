// A small mining world for the block and target tests: the fixture tables with resource rows
// of our own, drop templates whose value probe records what they were given, the
// configuration hub, the object pool and the drop rates; blocks and grid targets made by code
// or from the templates under Map/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/render/MeshView.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/CharacterInformation.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/ISetValue.h"
#include "game/core/ObjectPoolManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/flow/LevelRateManager.h"
#include "game/map/MapCoreTypes.h"
#include "game/map/MapTargetObject.h"
#include "game/map/ResourceStateManager.h"
#include "game/map/TargetManager.h"
#include "game/presentation/IEffect.h"

namespace MapCoreTesting {

// Stands in for a pickup: remembers every value it is given.
class ValueProbe : public Engine::Attachment, public ISetValue {
 public:
  void SetValue(int value) override { values.push_back(value); }
  std::vector<int> values;
};

// Stands in for a particle effect or a sound under a block.
class EffectProbe : public Engine::Attachment, public IEffect {
 public:
  void Stop() override {}
  void Restart() override {}
  void Play(bool play) override { plays.push_back(play); }
  void Pause() override {}
  void Load(const DataLoader::Runtime::Info&) override {}
  std::vector<bool> plays;
};

// Counts the publications of one topic while it lives.
class TopicCounter : public Engine::Trackable {
 public:
  explicit TopicCounter(std::string_view topic) : _topic(topic) {
    Bus().AddObserver(_topic, Quillfen::DesignPattern::CallBackObserver(this, &TopicCounter::On));
  }
  ~TopicCounter() override {
    Bus().RemoveObserver(_topic, Quillfen::DesignPattern::CallBackObserver(this, &TopicCounter::On));
  }
  int count = 0;

 private:
  static Quillfen::DesignPattern::Observer& Bus() {
    return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  }
  void On() { ++count; }
  std::string _topic;
};

inline constexpr const char* kResourceTable =
    "#id\tstates\t…\n"
    "Three\t10-Land-1\t10-Land-2\t10-Land-3\n"
    "Two\t10-Money-7\t10-Stone-1\n"
    "Bad\tx-Stone-1\t10-Stone\t7-Stone-2\n"
    "Hopeless\t10-Stone\n"
    "Big\t5--\t40--\t12--\n"
    "One\t1--\n"
    "Drops\t10-Land,Stone,Gold,Money,MoneyBag,RewardAd,Plain-1,2,3,4,5,6,7\n";

inline constexpr const char* kRateTable =
    "#id\tunlockLevel\trates\t…\n"
    "Land\t1\t100\n"
    "Stone\t1\t0\n"
    "Gold\t2\n";

class MapCoreTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    auto& registry = Engine::TypeRegistry::Global();
    RegisterMapCoreTypes(registry);
    registry.Add<ValueProbe>("MapCoreValueProbe");
    registry.Add<EffectProbe>("MapCoreEffectProbe");
    RuntimeTest::SetUp();
    StartWorld();
  }

  void StartWorld(float dmgBoomLevel = 10) {
    const auto fixtures = Testing::FixtureAssets();
    _assets.emplace();
    const auto& root = _assets->Path();
    std::filesystem::copy(fixtures / "Data", root / "Data", std::filesystem::copy_options::recursive);
    std::filesystem::copy(fixtures / "Map", root / "Map", std::filesystem::copy_options::recursive);
    _assets->Write("Data/Resource.tsv", kResourceTable);
    _assets->Write("Data/ResourceRate.tsv", kRateTable);
    for (const char* drop : {"Money", "MoneyBag", "Land", "Stone", "Gold"}) {
      _assets->Write(std::string("Prefabs/Resource/") + drop + ".json",
                     std::string("{\"node\": {\"name\": \"") + drop + "\", \"attachments\": [{\"type\": \"MapCoreValueProbe\"}]}}");
    }
    _assets->Write("Prefabs/Resource/Plain.json", "{\"node\": {\"name\": \"Plain\"}}");
    _assets->Write("Prefabs/Holder.json", "{\"node\": {\"name\": \"Holder\"}}");
    Restart(Testing::TestRuntimeOptions::WithAssets(root));

    auto& hubNode = Rt().MakeNode("Config");
    hubNode.SetOn(false);
    config = &hubNode.Attach<DataLoader::Runtime::DataConfigLoader>();
    config->DmgBoomLevel = dmgBoomLevel;
    hubNode.SetOn(true);
    pool = &Rt().MakeNode("Pool").Attach<PoolingObject::Runtime::ObjectPoolManager>();
    pool->rootObject = Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Holder");
    pool->timeVisit = 30;
    rates = &Rt().MakeNode("Rates").Attach<Level::LevelRateManager>();
    game->Frames(1);
  }

  // A block named after its resource row, with `looks` damaged looks (distinct meshes).
  ResourceStateMachine::ResourceStateManager& MakeBlock(const std::string& resource, int looks,
                                                        const Engine::Vec3& position = {}, Engine::Node* parent = nullptr) {
    auto& node = Rt().MakeNode(resource + "(copy)", parent);
    node.SetPosition(position);
    node.Attach<Engine::MeshView>().mesh = Whole();
    auto& block = node.Attach<ResourceStateMachine::ResourceStateManager>();
    for (int i = 0; i < looks; ++i) block.meshes.push_back(Look(i));
    return block;
  }

  // A grid target from its template, at a world position.
  MapTargetObject& MakeGridTarget(const Engine::Vec3& position, Engine::Node* parent = nullptr) {
    Engine::SpawnOptions options;
    options.position = position;
    options.parent = parent;
    Engine::Node* node = Rt().Spawn("Map/GridTarget", options);
    EXPECT_NE(node, nullptr);
    return *node->Get<MapTargetObject>();
  }

  // A miner as the registry sees one: a node whose child carries its identity.
  Engine::Node& MakeMiner(const std::string& id, const Engine::Vec3& position = {}) {
    auto& miner = Rt().MakeNode("Miner " + id);
    miner.SetPosition(position);
    auto& identity = Rt().MakeNode("Identity", &miner).Attach<CharacterInformation>();
    identity.Initialize(id, 1, {});
    return miner;
  }

  // The six columns the map builder seeds: x = -k, at the front line.
  static void SeedColums() {
    for (int k = 0; k < TargetManager::COLUM_COUNT; ++k)
      TargetManager::targetFlowColum[k] = InfoMinerRegisterTarget{"#", {static_cast<float>(-k), 0, -1}};
  }
  static std::vector<std::string> ColumIds() {
    std::vector<std::string> ids;
    for (const auto& [number, colum] : TargetManager::targetFlowColum) ids.push_back(colum.id);
    return ids;
  }

  // Values given to the drops so far, by drop name.
  std::map<std::string, std::vector<int>> DropValues() {
    std::vector<ValueProbe*> probes;
    Rt().FindAll(probes, Engine::Inactive::Include);
    std::map<std::string, std::vector<int>> out;
    for (ValueProbe* probe : probes) {
      if (probe->values.empty()) continue;
      auto& list = out[probe->GetNode().Name()];
      list.insert(list.end(), probe->values.begin(), probe->values.end());
    }
    return out;
  }

  Engine::Handle<Engine::Mesh> Whole() { return Rt().GetAssets().Get<Engine::Mesh>("Map/Whole"); }
  Engine::Handle<Engine::Mesh> Look(int i) {
    return Rt().GetAssets().Get<Engine::Mesh>(i == 0 ? "Map/Look0" : "Map/Look1");
  }

  DataLoader::Runtime::DataConfigLoader* config = nullptr;
  PoolingObject::Runtime::ObjectPoolManager* pool = nullptr;
  Level::LevelRateManager* rates = nullptr;

 private:
  std::optional<Testing::TempDir> _assets;
};

}  // namespace MapCoreTesting

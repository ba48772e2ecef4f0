// The map sandbox scene as the map and crew benchmarks run it: in-memory saves, the sandbox's
// director taken out (the benchmark drives the map itself, the level's life is off there), and
// the largest shipped map to build.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "apps/sandbox/MapSandbox.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/CoreTypes.h"
#include "game/core/ISetValue.h"
#include "game/core/ObjectPool.h"

namespace Bench {

inline std::unique_ptr<Engine::Runtime> GameSceneWithoutDirector() {
  Core::RegisterCoreTypes();
  Sandbox::RegisterSandboxTypes();
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.assetRoot = ORECREW_SOURCE_ASSETS;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  auto rt = std::make_unique<Engine::Runtime>(std::move(options));
  rt->LoadSceneNow(Sandbox::kMapSandboxSceneName);
  if (auto* director = rt->FindFirst<Sandbox::MapSandbox>()) director->Remove();
  return rt;
}

// The shipped map with the most blocks (none when the tables did not load).
inline Engine::Handle<DataLoader::Runtime::Level::MapData> LargestShippedMap(size_t* blocksOut) {
  Engine::Handle<DataLoader::Runtime::Level::MapData> largest;
  size_t most = 0;
  if (auto* config = DataLoader::Runtime::DataConfigLoader::Instance())
    for (const auto& [level, maps] : config->MapConfigDict())
      for (const auto& map : maps) {
        if (!map) continue;
        size_t blocks = 0;
        for (const auto& row : map->map)
          for (const auto& cell : row.data) blocks += !cell.empty() && cell != "none";
        if (blocks > most) most = blocks, largest = map;
      }
  *blocksOut = most;
  return largest;
}

// Resource and money pickups taken from the pool and thrown in rows behind `start`, worth 1 each.
inline void ThrowPickups(const Engine::Vec3& start, int count) {
  auto* pool = PoolingObject::Runtime::ObjectPool::Instance();
  if (!pool) return;
  const char* kinds[] = {"Land", "Stone", "Iron", "Gold", "Money"};
  for (int i = 0; i < count; ++i) {
    const std::string id = kinds[i % 5];
    Engine::Node* pickup = pool->GetObjectNotParent(id, std::string("Prefabs/Resource/") + id);
    if (!pickup) continue;
    pickup->SetPosition({start.x - static_cast<float>(i % 6), start.y + 1, start.z - static_cast<float>(i / 6)});
    pool->ActivePooledObject(*pickup);
    if (auto* value = pickup->FindBelow<ISetValue>(Engine::Inactive::Include)) value->SetValue(1);
  }
}

}  // namespace Bench

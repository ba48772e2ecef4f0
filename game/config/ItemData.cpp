// The item table is JSON {"data": [...]} read through the reflected fields.
#include "game/config/ItemData.h"

#include "game/config/AssetLoad.h"

namespace ItemRuntime {

std::span<const std::string_view> Data::Extensions() { return DataLoader::Runtime::JsonExtensions(); }

std::shared_ptr<Data> Data::Load(const Engine::AssetSource& source, Engine::Log& log) {
  return DataLoader::Runtime::LoadJson<Data>(source, log);
}

}  // namespace ItemRuntime

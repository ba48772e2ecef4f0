// The resource tables: each resource id's damage states ("Resource") and its unlock level
// and drop rate per level ("ResourceRate").
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/config/DataReader.h"

namespace DataLoader::Runtime::Resource {

struct ResourceData {
  static constexpr std::string_view kKind = "resource table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<ResourceData> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();  // "#id	states	…"

  std::string file;
  std::vector<RowData> data;
};

struct ResourceRateData {
  static constexpr std::string_view kKind = "resource rate table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<ResourceRateData> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();  // "#id	unlockLevel	rates	…"

  std::string file;
  std::vector<RowData> resource;
};

}  // namespace DataLoader::Runtime::Resource

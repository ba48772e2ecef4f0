// Upgrade steps: the kinds of power-up, one step's name, level, value and price, and the
// step tables ("Speed", "miners", "Income", "Data/hole", "Data/holePower").
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"

namespace DataLoader::Runtime {

enum class DataType { Size = 0, Power = 1, Speed = 2, Miners = 3, Income = 4 };
ENGINE_ENUM(DataType, Size, Power, Speed, Miners, Income)

}  // namespace DataLoader::Runtime

namespace DataLoader::Runtime::PowerUp {

struct PowerData {
  ENGINE_FIELDS(name, level, value)
  std::string name;
  int level = 0;
  double value = 0;
};

struct PowerUpData : PowerData {
  ENGINE_FIELDS_EXTEND(PowerData, price)
  double price = 0;
};

// A step table: one entry per upgrade step, in table order (entry k is the step of level k + 1).
struct PowerUpScriptData {
  static constexpr std::string_view kKind = "power-up table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<PowerUpScriptData> Load(const Engine::AssetSource& source, Engine::Log& log);
  // The header of every step table: "#name	level	value	price".
  static const std::vector<std::string_view>& Columns();

  std::vector<PowerUpData> powerUpData;
};

// "Data/holePower": the same rows as a step table.
struct HolePowerData {
  static constexpr std::string_view kKind = "hole power table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<HolePowerData> Load(const Engine::AssetSource& source, Engine::Log& log);

  std::vector<PowerUpData> data;
};

}  // namespace DataLoader::Runtime::PowerUp

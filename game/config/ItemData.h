// The weapon items of the boss fight ("Item/DataItem", JSON).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"

namespace ItemRuntime {

struct DataElement {
  ENGINE_FIELDS(id, timeNext, dmg)
  std::string id;       // the bullet template "Bullet/" + id, also the pool's name
  double timeNext = 0;  // seconds between bullets of a volley
  double dmg = 0;       // damage per hit in percent of the boss HP maximum
  DataElement Clone() const { return *this; }
};

struct DataItemElement {
  ENGINE_FIELDS(id, name, timing, timeDistance, element)
  std::string id;
  std::string name;
  double timing = 0;
  double timeDistance = 0;
  DataElement element;
  DataItemElement Clone() const { return *this; }
};

struct Data {
  static constexpr std::string_view kKind = "item table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Data> Load(const Engine::AssetSource& source, Engine::Log& log);

  ENGINE_FIELDS(data)
  std::vector<DataItemElement> data;
  Data Clone() const { return *this; }
};

}  // namespace ItemRuntime

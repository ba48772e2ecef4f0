// Reader interfaces and the generic table reader: a DataReader<T> holds the data asset of
// type T loaded from "Data/" + its name. Row tables share RowData / RowContainerData.
#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/runtime/Runtime.h"

namespace DataLoader::Runtime {

class ILoad {
 public:
  virtual ~ILoad() = default;
  virtual void OnLoad(std::string_view path) = 0;
};

class IGet {
 public:
  virtual ~IGet() = default;
};

class ISave {
 public:
  virtual ~ISave() = default;
};

// One table row: the cells in column order, and the line it came from (for problem lines).
struct RowData {
  std::vector<std::string> data;
  int line = 0;
};

template <class T>
class DataReader : public ILoad, public IGet {
 public:
  // The loaded asset, or nothing.
  std::shared_ptr<const T> data;

  // data = the asset of type T at "Data/" + path (nothing when there is none: the store logs it).
  void OnLoad(std::string_view path) override {
    data = nullptr;
    if (Engine::Runtime* rt = Engine::CurrentRuntime()) data = rt->GetAssets().template Get<T>("Data/" + std::string(path));
  }
  virtual std::shared_ptr<const T> GetData() const { return data; }
};

}  // namespace DataLoader::Runtime

namespace DataLoader::Runtime::Base {

// A generic row table asset ("LevelConfig", "PickaxeShop", "SKillBoss").
struct RowContainerData {
  static constexpr std::string_view kKind = "table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<RowContainerData> Load(const Engine::AssetSource& source, Engine::Log& log);

  std::string file;  // "assets/Data/LevelConfig.tsv"
  std::vector<std::string> header;  // the '#' line's cells, '#' taken off
  int headerLine = 0;                // 0: no header line
  std::vector<RowData> rowList;
};

}  // namespace DataLoader::Runtime::Base

// The drop chance of one resource at one level, in percent.
#pragma once

#include <string>
#include <utility>

namespace Level {

class LevelRateData {
 public:
  LevelRateData() = default;
  LevelRateData(std::string id, double chance) : resourceId(std::move(id)), rate(chance) {}

  const std::string& ResourceId() const { return resourceId; }
  double Rate() const { return rate; }

 private:
  std::string resourceId;
  double rate = 0;
};

}  // namespace Level

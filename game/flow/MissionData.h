// One goal of the mission display: collect `amount` of a resource.
#pragma once

#include <string>
#include <utility>

class MissionData {
 public:
  MissionData() = default;
  MissionData(std::string id, int count) : resourceId(std::move(id)), amount(count) {}

  const std::string& ResourceId() const { return resourceId; }
  int Amount() const { return amount; }

 private:
  std::string resourceId;
  int amount = 0;
};

// One miner column: who holds it ("#" free, a miner id, "#Completed" exhausted) and where it is.
#pragma once

#include <string>

#include "engine/core/Math.h"

struct InfoMinerRegisterTarget {
  std::string id = "#";
  Engine::Vec3 positionTarget{};  // its x names the column
};

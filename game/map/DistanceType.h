// How the registry picks among a column's targets: the nearest, any one, or the furthest.
#pragma once

#include "engine/core/Reflect.h"

enum class DistanceType : int {
  Nearest = 0,
  Random = 1,
  Furthest = 2,
};
ENGINE_ENUM(DistanceType, Nearest, Random, Furthest)

// The kinds of target the registry lists: grid cells of the map, items, the boss and its cubes.
#pragma once

#include "engine/core/Reflect.h"

enum class TargetType : int {
  Hole = 0,
  Attack = 1,
  Item = 2,
  Boss = 3,
  CubeTopBoss = 4,
  CubeBottomBoss = 5,
  CubeBoneBoss = 6,
};
ENGINE_ENUM(TargetType, Hole, Attack, Item, Boss, CubeTopBoss, CubeBottomBoss, CubeBoneBoss)

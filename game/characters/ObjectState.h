// The state ids every character's state machine uses: 19 values, 0 to 18. A state's name
// is also the animation state played for it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"

enum class ObjectState : int32_t {
  Appear = 0,
  MoveFindTarget = 1,
  Attack = 2,
  Lose = 3,
  MoveBack = 4,
  FillItem = 5,
  Win = 6,
  Drag = 7,
  Upgrade = 8,
  Shoot = 9,
  Idle = 10,
  Death = 11,
  Beaten = 12,
  Move = 13,
  MoveFindOtherTarget = 14,
  Destroy = 15,
  BossAppear = 16,
  RunAway = 17,
  MoveBackMiner = 18,
};
ENGINE_ENUM(ObjectState, Appear, MoveFindTarget, Attack, Lose, MoveBack, FillItem, Win, Drag, Upgrade, Shoot, Idle,
            Death, Beaten, Move, MoveFindOtherTarget, Destroy, BossAppear, RunAway, MoveBackMiner)

constexpr int kObjectStateCount = 19;

// The state's name ("BossAppear"); a value outside 0..18 gives its number as text and a warning.
std::string ObjectStateName(ObjectState state);

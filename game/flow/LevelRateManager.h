// The scene class that holds the level's drop chances; everything lives in LevelRate.
#pragma once

#include "game/flow/LevelRate.h"

namespace Level {

class LevelRateManager : public LevelRate {};

}  // namespace Level

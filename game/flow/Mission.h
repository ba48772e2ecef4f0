// The scene class of the mission display; everything lives in MissionController.
#pragma once

#include "game/flow/MissionController.h"

class Mission : public MissionController {};

// The target kind the map's grid cells use; it adds nothing to TargetObject.
#pragma once

#include "game/map/TargetObject.h"

class MapTargetObject : public TargetObject {};

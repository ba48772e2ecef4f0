// The scene class that carries the cooldown registry.
#pragma once

#include "game/core/CooldownSystem.h"

namespace Cooldown {

class CooldownManager : public CooldownSystem {};

}  // namespace Cooldown

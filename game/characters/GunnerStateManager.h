// The gunner's controller: a miner controller that adds and changes nothing.
#pragma once

#include "game/characters/CharaterStateManager.h"

class GunnerStateManager : public CharaterStateManager {};

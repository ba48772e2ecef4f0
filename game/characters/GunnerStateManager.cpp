// Nothing of its own: the gunner is driven exactly as a miner.
#include "game/characters/GunnerStateManager.h"

// The asset check's rules for the crew: a miner template's motion set has a state for every
// state the miner enters and plays the strike at "Speed"; the clips fire every event its level
// data's abilities, effects and sounds wait for; its level looks and effects exist; the crew
// manager's zones hold enough free slots; every effect a unit's data names is an effect.
#pragma once

#include <span>

#include "game/characters/ObjectState.h"

namespace CharacterAssetRules {

// The states a miner's controller enters, each needing an animation state of its name.
std::span<const ObjectState> MinerStates();

}  // namespace CharacterAssetRules

void AddCharacterAssetRules();

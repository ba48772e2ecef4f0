// Dresses a character's body for its level: the body texture of the level's resources on the
// renderers below it.
#pragma once

#include "game/characters/CharacterSkin.h"

class Skinner : public CharacterSkin {};

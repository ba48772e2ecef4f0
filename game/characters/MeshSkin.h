// Dresses a rigid part of a character (the pickaxe) for its level: the weapon texture of the
// level's resources on the renderers below it.
#pragma once

#include "game/characters/CharacterSkin.h"

class MeshSkin : public CharacterSkin {
 public:
  MeshSkin() { type = MeshSkinType::Weapon; }
};

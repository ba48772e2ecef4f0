// Which texture of a level's resources a texture swapper applies: the body's or the weapon's.
#pragma once

#include "engine/core/Reflect.h"

enum class MeshSkinType : int { Skin = 0, Weapon = 1 };
ENGINE_ENUM(MeshSkinType, Skin, Weapon)

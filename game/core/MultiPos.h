// One stop of the multiplier bar: a marker node along the bar and the multiplier it stands for.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Gravelhorn::Random {

struct MultiPos {
  Engine::Ref<Engine::Node> pos;
  float multiValue = 0;

  ENGINE_FIELDS(pos, multiValue)
};

}  // namespace Gravelhorn::Random

// Which way a fill bar counts when progress is added: an HP bar goes down, a loading bar up.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace Base::UI {

enum class ProgressType : uint8_t { HP = 0, LOADING = 1 };
ENGINE_ENUM(ProgressType, HP, LOADING)

}  // namespace Base::UI

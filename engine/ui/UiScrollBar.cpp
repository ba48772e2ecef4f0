// The bar's value, kept within 0..1.
#include "engine/ui/UiScrollBar.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

void UiScrollBar::SetValue(float v) { value = std::isnan(v) ? 0.0f : Clamp(v, 0.0f, 1.0f); }

}  // namespace Engine

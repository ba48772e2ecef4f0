// Surface scale from the reference size to the screen, and registration with the interface system.
#include "engine/ui/UiSurface.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/view/View.h"

namespace Engine {

// Works out a surface's scale and its size in reference pixels, and registers the surface with the
// interface system when it is created. Size divides the screen by ScaleFactor, so both follow a
// change of screen size at the next call. World surfaces skip the screen and take their size from
// their box, or from the reference without one.
float UiSurface::ScaleFactor() const {
  if (mode == UiSurfaceMode::World || reference.x <= 0 || reference.y <= 0) return 1;
  const Vec2 screen = View::ScreenSizeOf(GetNode().Rt());
  const float w = screen.x / reference.x, h = screen.y / reference.y;
  switch (scaleRule) {
    case UiScaleRule::FitWidth: return w;
    case UiScaleRule::FitHeight: return h;
    case UiScaleRule::Cover: return std::max(w, h);
    case UiScaleRule::FitInside: break;
  }
  return std::min(w, h);
}

Vec2 UiSurface::Size() const {
  if (mode == UiSurfaceMode::World) {
    const UiBox* box = GetNode().Get<UiBox>();
    return box ? box->size : reference;
  }
  const Vec2 screen = View::ScreenSizeOf(GetNode().Rt());
  // A 1080x2400 screen with a 1080x1920 reference has ratios 1 and 1.25; FitInside takes 1, so the
  // size is 1080x2400.
  const float f = ScaleFactor();
  return {screen.x / f, screen.y / f};
}

bool UiSurface::IsRoot() const {
  const Node* parent = GetNode().Parent();
  return !parent || !parent->FindAbove<UiSurface>();
}

void UiSurface::OnCreated() { Ui::Of(Rt()).Register(*this); }

}  // namespace Engine

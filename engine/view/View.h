// The virtual screen and its cameras. Every screen point in the engine is in pixels of this
// screen: x to the right and y up from the bottom-left corner. The screen is 1080x1920
// portrait unless a run sets another size (other aspect ratios); headless runs use it as is.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"
#include "engine/view/ViewCamera.h"

namespace Engine {

class Runtime;
class TypeRegistry;

class View final : public EngineSystem {
 public:
  static constexpr Vec2 kReferenceScreen{1080, 1920};

  static View& Of(Runtime& runtime);
  // The screen size of the runtime's View, or the reference size when it has none yet.
  static Vec2 ScreenSizeOf(Runtime& runtime);

  Vec2 ScreenSize() const { return _screen; }
  // Whole pixels, both above zero; anything else is refused with an error line.
  void SetScreenSize(Vec2 pixels);

  // The live camera flagged main (first made), else the first live camera drawing to the screen.
  ViewCamera* MainCamera() const;
  // Live cameras in drawing order (order, then creation).
  void Cameras(std::vector<ViewCamera*>& out) const;

  void Register(ViewCamera& camera);

 private:
  void Prune() const;

  Vec2 _screen = kReferenceScreen;
  mutable std::vector<Ref<ViewCamera>> _cameras;  // creation order
};

void RegisterViewTypes(TypeRegistry& registry);

}  // namespace Engine

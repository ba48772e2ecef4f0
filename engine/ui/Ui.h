// The interface system: the hit test that decides which element is under a screen point
// (the same one for presses and for PointerOverUi), press dispatch and scrolling in the
// pointer pass, and the screen <-> interface <-> world conversions.
//
// Hit test: surfaces from the top (screen ones above world ones, then higher `order`, then
// later made); inside a surface the element drawn last wins (later siblings above earlier
// ones, children above their parent). Only switched-on images and labels with
// catchesPointer count, whatever their alpha, and none below a group with blocksPointer false.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class Node;
class Runtime;
class TypeRegistry;
class UiBox;
class UiButton;
class UiScrollBar;
class UiScroller;
class UiSurface;
class ViewCamera;
class WorldText;
struct PointerSample;
struct UiParts;

class Ui final : public EngineSystem {
 public:
  // Drag distance in screen pixels after which a press inside a scroller becomes a scroll.
  static constexpr float kDragThreshold = 10;

  static Ui& Of(Runtime& runtime);

  // The topmost element catching the pointer at a screen point, or nullptr.
  Node* HitTest(Vec2 screen) const;
  // The hit test at the primary pointer (false while the pointer was never placed).
  bool PointerOverUi() const;
  Node* ElementUnderPointer() const;

  Vec2 ScreenSize() const;
  // A screen point in the box's own units, relative to its pivot (where a child anchored
  // at the box's pivot would put its own pivot to sit under that point).
  Vec2 ScreenToLocal(const UiBox& box, Vec2 screen) const;
  // The world point on the element's plane under the element's screen point, as the camera
  // sees it. Screen elements stand on the world plane z = their surface's worldPlaneZ.
  Vec3 UiPointToWorld(const UiBox& box, const ViewCamera& camera) const;

  // Live surfaces in hit-test order, topmost first.
  void Surfaces(std::vector<UiSurface*>& out) const;

  // Pass 4, called by the input system: hit test, presses, scroll bars and scrollers.
  // True when the pointer went down or up over the interface this frame.
  bool RunPointerPass(const PointerSample& pointer);
  void OnRender(Runtime& runtime) override;

  void Register(UiSurface& surface);
  void Register(UiScroller& scroller);
  // World labels are listed while live: the render pass turns only those.
  void Register(WorldText& text);
  void Unregister(WorldText& text);

 private:
  Node* HitSurface(const UiSurface& surface, Vec2 screen) const;
  Node* Walk(const Node& node, const UiParts& parts, const UiPlacement& placed, Vec2 point, bool canCatch) const;
  static UiButton* ButtonOf(Node* hit);
  void SyncScrollers();

  mutable std::vector<Ref<UiSurface>> _surfaces;
  std::vector<Ref<UiScroller>> _scrollers;
  std::vector<Ref<WorldText>> _worldTexts;  // the live ones
  // the press under way
  Ref<UiButton> _pressed;
  Ref<UiScrollBar> _bar;
  Ref<UiScroller> _scroller;
  bool _scrolling = false;
};

// Registers every interface attachment class for scene and template files (cameras: RegisterViewTypes).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine

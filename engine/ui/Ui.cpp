// Hit tests walk each surface's tree from the top of the drawing order, laying it out on the way.
#include "engine/ui/Ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Bytes.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiScroller.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "engine/ui/WorldText.h"
#include "engine/view/View.h"

namespace Engine {

namespace {
// Hidden when it or a surface above it is switched off.
bool Shown(const UiSurface& surface) {
  if (!surface.Live()) return false;
  for (const Node* n = surface.GetNode().Parent(); n; n = n->Parent()) {
    if (const UiSurface* above = n->Get<UiSurface>(); above && !above->Enabled()) return false;
  }
  return true;
}

// Drops the references that test false. Surfaces and OnRender dereference the entries without a
// check of their own, so they must prune first.
template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

Ui& Ui::Of(Runtime& runtime) {
  Ui& ui = SystemOf<Ui>(runtime);
  return ui;
}

// Pruning at each registration keeps dead entries from piling up even if nothing else walks the
// list.
void Ui::Register(UiSurface& surface) {
  Prune(_surfaces);
  _surfaces.emplace_back(&surface);
}

void Ui::Register(UiScroller& scroller) {
  Prune(_scrollers);
  _scrollers.emplace_back(&scroller);
}

void Ui::Register(WorldText& text) {
  Prune(_worldTexts);
  _worldTexts.emplace_back(&text);
}

void Ui::Unregister(WorldText& text) {
  std::erase_if(_worldTexts, [&](const Ref<WorldText>& r) { return !r || r.Get() == &text; });
}

Vec2 Ui::ScreenSize() const { return View::ScreenSizeOf(Rt()); }

// Appends to `out` and sorts only the part it added, so entries the caller already had stay in
// front, untouched. The list is mutable because this const method prunes it.
void Ui::Surfaces(std::vector<UiSurface*>& out) const {
  Prune(_surfaces);
  const size_t first = out.size();
  for (const auto& s : _surfaces)
    if (Shown(*s)) out.push_back(s.Get());
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const UiSurface* a, const UiSurface* b) {
    // Comes before `order`, so a screen surface with order 0 still precedes a world surface with
    // order 5. The creation index settles equal orders, the later one first.
    const bool aScreen = !UiLayout::IsWorld(*a), bScreen = !UiLayout::IsWorld(*b);
    if (aScreen != bScreen) return aScreen;
    if (a->order != b->order) return a->order > b->order;
    return a->CreationIndex() > b->CreationIndex();
  });
}

Node* Ui::HitTest(Vec2 screen) const {
  std::vector<UiSurface*> surfaces;
  Surfaces(surfaces);
  for (const UiSurface* s : surfaces)
    if (Node* hit = HitSurface(*s, screen)) return hit;
  return nullptr;
}

// A root surface is placed directly, while a nested one is laid out as an element of the surfaces
// above it. The point must therefore be converted through placed->surface, the outermost surface,
// and not through `surface`.
Node* Ui::HitSurface(const UiSurface& surface, Vec2 screen) const {
  const Node& node = surface.GetNode();
  const auto placed = surface.IsRoot() ? std::optional<UiPlacement>(UiLayout::PlaceSurface(surface)) : UiLayout::Place(node);
  if (!placed) return nullptr;
  const auto point = UiLayout::FromScreen(*placed->surface, screen);
  if (!point) return nullptr;
  // Walk only sees groups from this node down, so the groups above a nested surface are asked for
  // here. The node's own group is left to Walk.
  const bool canCatch = !(node.Parent() && UiGroup::PointerPassesAt(*node.Parent()));
  return Walk(node, UiParts::Of(node), *placed, *point, canCatch);
}

// Depth first and backwards through the children, so the first match is the element drawn last.
// Once a group clears canCatch, it stays false for that whole branch. `placed` must be this node's
// own placement, because the children's are derived from it.
Node* Ui::Walk(const Node& node, const UiParts& parts, const UiPlacement& placed, Vec2 point, bool canCatch) const {
  if (parts.group && parts.group->Enabled() && !parts.group->blocksPointer) canCatch = false;
  const auto children = node.Children();
  if (!children.empty()) {
    const UiGrid* grid = parts.grid && parts.grid->Enabled() ? parts.grid : nullptr;
    // grid slots count the switched-on children from the first; the walk runs from the last
    int slot = 0;
    if (grid)
      for (const Node* child : children)
        if (child->OnSelf()) ++slot;
    // With children A (on), B (off) and C (on), slot starts at 2: C gets 1, B is skipped and A
    // gets 0. The slot is taken before the surface check below, so a nested surface still uses up
    // its cell, in step with UiLayout::GridSlot.
    for (size_t i = children.size(); i-- > 0;) {
      const Node& child = *children[i];
      if (!child.OnSelf()) continue;
      const int childSlot = grid ? --slot : -1;
      const UiParts childParts = UiParts::Of(child);
      if (childParts.surface) continue;  // a surface of its own, tested in its turn
      const UiPlacement childPlaced = UiLayout::PlaceChild(placed, child, childSlot, grid, childParts.box);
      if (Node* hit = Walk(child, childParts, childPlaced, point, canCatch)) return hit;
    }
  }
  // Tested after the children so that they win over their parent. The children were tried whether
  // or not the point is in this rectangle, so one that sticks out of its parent can still be hit.
  if (canCatch && parts.catches && placed.rect.Contains(point)) return const_cast<Node*>(&node);
  return nullptr;
}

bool Ui::PointerOverUi() const { return ElementUnderPointer() != nullptr; }

Node* Ui::ElementUnderPointer() const {
  const Input* input = Rt().FindSystem<Input>();
  if (!input || !input->Pointer().present) return nullptr;
  return HitTest(input->Pointer().screen);
}

// Undoes placement: the distance from the pivot divided by the accumulated scale. With the pivot
// at (100, 50), a scale of 2 and the point at (140, 70), the result is (20, 10). An axis with zero
// scale gives 0, and the result is zero when the box has no surface or the point does not map onto
// it.
Vec2 Ui::ScreenToLocal(const UiBox& box, Vec2 screen) const {
  const auto placed = UiLayout::Place(box.GetNode());
  if (!placed) return {};
  const auto point = UiLayout::FromScreen(*placed->surface, screen);
  if (!point) return {};
  const Vec2 d = *point - placed->pivot;
  return {placed->scale.x != 0 ? d.x / placed->scale.x : 0, placed->scale.y != 0 ? d.y / placed->scale.y : 0};
}

Vec3 Ui::UiPointToWorld(const UiBox& box, const ViewCamera& camera) const {
  const auto placed = UiLayout::Place(box.GetNode());
  if (!placed) return {};
  // Has a value only for a world surface, whose node transforms the pivot directly. For a screen
  // surface the pivot is already in screen pixels, so a camera ray is sent through it instead.
  if (auto world = UiLayout::ToWorld(*placed->surface, placed->pivot)) return *world;
  const Vec2 screen = placed->pivot;
  const float planeZ = placed->surface->worldPlaneZ;
  if (auto hit = UiLayout::MeetPlane(camera.RayThrough(screen), {0, 0, planeZ}, {0, 0, 1})) return *hit;
  box.Rt().GetLog().Error("UiPointToWorld of '" + box.GetNode().Path() + "': camera '" + camera.GetNode().Path() +
                          "' does not see the plane z = " + fmt::format("{}", planeZ));
  // With no meeting point on the plane, the result is the point on the camera's near plane under
  // the same pixel, so the caller still gets a position on the line of sight.
  return camera.ScreenToWorld(screen.x, screen.y, camera.nearPlane);
}

// Climbs from the element hit, so a press on a label inside a button counts for the button. A
// button that is not live is passed over and the climb goes on. The surface's own node is still
// examined before the climb stops there.
UiButton* Ui::ButtonOf(Node* hit) {
  for (Node* n = hit; n; n = n->Parent()) {
    const UiParts parts = UiParts::Of(*n);
    if (parts.button && parts.button->Live()) return parts.button;
    if (parts.surface) break;
  }
  return nullptr;
}

void Ui::SyncScrollers() {
  Prune(_scrollers);
  // Loops over a copy, so a registration made while Apply runs cannot invalidate the iteration.
  // Each reference is tested again because an earlier Apply may have ended a later scroller.
  for (const auto& s : std::vector<Ref<UiScroller>>(_scrollers))
    if (s && s->Live()) s->Apply();
}

bool Ui::RunPointerPass(const PointerSample& pointer) {
  SyncScrollers();
  // the hit test runs only when the pointer goes down or up: a held or idle pointer costs nothing
  if (!pointer.present || (!pointer.pressedNow && !pointer.releasedNow && !pointer.held)) return false;
  // Stays null while the pointer is merely held, so the method returns false on drag frames.
  Node* hit = pointer.pressedNow || pointer.releasedNow ? HitTest(pointer.screen) : nullptr;
  if (pointer.pressedNow) {
    _pressed = ButtonOf(hit);
    _bar = hit ? hit->FindAbove<UiScrollBar>() : nullptr;
    // A scroll bar takes precedence: when one is found, no scroller is taken, so one drag never
    // moves both.
    _scroller = hit && !_bar ? hit->FindAbove<UiScroller>() : nullptr;
    _scrolling = false;
    if (_bar) _bar->_held = true;
    if (_scroller) _scroller->_held = true;
  } else if (pointer.held && (pointer.delta.x != 0 || pointer.delta.y != 0)) {
    if (UiScrollBar* bar = _bar.Get()) {
      const UiBox* box = bar->GetNode().Get<UiBox>();
      const UiRect r = box ? box->ScreenRect() : UiRect{};
      const float track = bar->axis == UiAxis::Horizontal ? r.Width() : r.Height();
      const float moved = bar->axis == UiAxis::Horizontal ? pointer.delta.x : pointer.delta.y;
      // The share of the track covered is added to the value: 20 pixels along a 200 pixel track
      // add 0.1. The track test avoids dividing by zero when the bar has no box or no length.
      if (track > 0) bar->SetValue(bar->Value() + moved / track);
    } else if (UiScroller* scroller = _scroller.Get()) {
      const bool horizontal = scroller->axis == UiAxis::Horizontal;
      if (!_scrolling) {
        // Measured from where the pointer went down, along the scroller's axis only, so sideways
        // movement over a vertical scroller leaves the press alive. Exactly 10 pixels is not yet a
        // drag.
        const Vec2 total = pointer.screen - pointer.downScreen;
        if (std::fabs(horizontal ? total.x : total.y) > kDragThreshold) {
          _scrolling = true;
          _pressed.Reset();  // a drag is not a press
          // The first step passes the whole distance so that the content catches up with the
          // pointer. Moves of 4 and then 8 pixels give one DragBy(12), and later frames pass only
          // their own delta.
          scroller->DragBy(horizontal ? total.x : total.y);
        }
      } else {
        scroller->DragBy(horizontal ? pointer.delta.x : pointer.delta.y);
      }
    }
  }
  // A separate test, not an else, so a press and release within one frame still works: _pressed
  // was set above from the same hit.
  if (pointer.releasedNow) {
    UiButton* pressed = _pressed.Get();
    // Both ends of the press must resolve to the same button. The reference is null if the button
    // is gone or a scroll took over the press.
    if (pressed && ButtonOf(hit) == pressed) pressed->Press();
    if (UiScrollBar* bar = _bar.Get()) bar->_held = false;
    if (UiScroller* scroller = _scroller.Get()) scroller->_held = false;
    _pressed.Reset();
    _bar.Reset();
    _scroller.Reset();
    _scrolling = false;
  }
  // Runs again because the drag and the press listeners above may have changed what the first pass
  // applied.
  SyncScrollers();
  return hit != nullptr;
}

// The scrollers are synced before the camera check, so they are applied even when there is no
// camera to turn the world labels to.
void Ui::OnRender(Runtime& runtime) {
  SyncScrollers();
  Prune(_worldTexts);
  const View* view = runtime.FindSystem<View>();
  const ViewCamera* camera = view ? view->MainCamera() : nullptr;
  if (!camera) return;
  const Quat facing = camera->GetNode().Rotation();
  for (const auto& t : _worldTexts) {
    if (!t->Live() || !t->faceCamera) continue;
    Node& node = t->GetNode();
    if (!SameBits(node.Rotation(), facing)) node.SetRotation(facing);  // most face it already: no write, no move
  }
}

void RegisterUiTypes(TypeRegistry& registry) {
  registry.Add<UiSurface>("UiSurface");
  registry.Add<UiBox>("UiBox");
  registry.Add<UiImage>("UiImage");
  registry.Add<UiText>("UiText");
  registry.Add<UiButton>("UiButton");
  registry.Add<UiScrollBar>("UiScrollBar");
  registry.Add<UiScroller>("UiScroller");
  registry.Add<UiGrid>("UiGrid");
  registry.Add<UiGroup>("UiGroup");
  registry.Add<WorldText>("WorldText");
}

}  // namespace Engine

// Material slots with copy-on-first-request, and bounds through the node's world transform.
#include "engine/render/MeshView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Engine {

// Tracks what each slot shows in `materials` and the copies made for this view in `_own`. A slot
// is owned only while both hold the same pointer, so putting in another material ends the
// ownership. OwnMaterial copies on the first request and returns that copy until then, which keeps
// edits off the shared material.
const Material* MeshView::MaterialAt(int index) const {
  if (index < 0 || index >= MaterialCount()) return nullptr;
  return materials[static_cast<size_t>(index)].get();
}

void MeshView::SetMaterials(std::vector<Handle<Material>> list) {
  materials = std::move(list);
  _own.clear();
}

void MeshView::SetMaterial(int index, Handle<Material> material) {
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  // Setting slot 3 of a one-slot view also creates slots 1 and 2, with default handles.
  if (i >= materials.size()) materials.resize(i + 1);
  materials[i] = std::move(material);
  // `_own` grows only in OwnMaterial, so it can be shorter than `materials`.
  if (i < _own.size()) _own[i].reset();
}

bool MeshView::HasOwnMaterial(int index) const {
  if (index < 0 || index >= MaterialCount()) return false;
  const auto i = static_cast<size_t>(index);
  return i < _own.size() && _own[i] && materials[i].get() == _own[i].get();
}

Material* MeshView::OwnMaterial(int index) {
  if (index < 0 || index >= MaterialCount()) {
    CurrentLog().Error(
        fmt::format("MeshView on '{}': no material slot {} (it has {})", GetNode().Path(), index, MaterialCount()));
    return nullptr;
  }
  const auto i = static_cast<size_t>(index);
  if (HasOwnMaterial(index)) return _own[i].get();
  // a copy of what the slot shows now (a template copy's slot may already hold another view's copy)
  auto copy = materials[i] ? std::make_shared<Material>(*materials[i]) : std::make_shared<Material>();
  if (_own.size() < materials.size()) _own.resize(materials.size());
  // Both lists must get the same pointer, or HasOwnMaterial would fail and the next call would
  // copy again.
  _own[i] = copy;
  materials[i] = copy;
  return copy.get();
}

Aabb MeshView::LocalBounds() const { return mesh ? mesh->bounds : Aabb::Empty(); }

Aabb MeshView::RenderBounds() const {
  const Mat4 world = GetNode().ToWorld();
  const Aabb local = LocalBounds();
  if (local.IsEmpty()) {
    // Without geometry the result is a zero-size box at the node's world position, not an inverted
    // empty one.
    const Vec3 p = world.TransformPoint({});
    return Aabb::FromMinMax(p, p);
  }
  return local.Transformed(world);
}

}  // namespace Engine

// MeshView: draws a mesh with a list of materials on its node. Materials are shared until a
// view asks for its own copy of one (OwnMaterial), which it then keeps and changes alone.
// Headless runs keep the data (bounds, materials) without drawing.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class MeshView final : public Attachment {
 public:
  Handle<Mesh> mesh;
  std::vector<Handle<Material>> materials;
  ENGINE_FIELDS(mesh, materials)

  const Mesh* GetMesh() const { return mesh.get(); }
  void SetMesh(Handle<Mesh> newMesh) { mesh = std::move(newMesh); }

  int MaterialCount() const { return static_cast<int>(materials.size()); }
  // The material drawn in slot `index` (this view's copy once made); nullptr past the end.
  const Material* MaterialAt(int index) const;
  // Replaces every slot; own copies are dropped.
  void SetMaterials(std::vector<Handle<Material>> list);
  // Replaces one slot (the list grows to reach it); its own copy is dropped.
  void SetMaterial(int index, Handle<Material> material);
  // This view's own copy of slot `index`: made from the shared material on the first call,
  // the same copy afterwards. Past the end: an error line and nullptr.
  Material* OwnMaterial(int index);
  bool HasOwnMaterial(int index) const;

  // The mesh's bounds in the node's space (empty without a mesh).
  Aabb LocalBounds() const;
  // The world-space box around the transformed mesh bounds; a point at the node without a mesh.
  Aabb RenderBounds() const;

 private:
  std::vector<std::shared_ptr<Material>> _own;  // per slot; set once copied
};

}  // namespace Engine

// Box set-up and fitting a box to render bounds.
#include "engine/physics/BoxShape.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshView.h"

namespace Engine {

// Turns a centre and size in the node's space into world bounds, and can set both from what the
// node renders. Every change to the two fields ends in Changed(); the fit writes them directly so
// that it calls it once for the pair.
void BoxShape::SetCentre(const Vec3& newCentre) {
  centre = newCentre;
  Changed();
}

void BoxShape::SetSize(const Vec3& newSize) {
  size = newSize;
  Changed();
}

Aabb BoxShape::BoundsFor(const Mat4& world) const { return Collision::BoundsOf(Collision::MakeBox(world, centre, size)); }

BoxShape& BoxShape::FitToRenderBounds(Node& node) {
  BoxShape* box = node.Get<BoxShape>();
  if (!box) box = &node.Attach<BoxShape>();
  Aabb local;
  if (const MeshView* own = node.Get<MeshView>(); own && own->GetMesh()) {
    local = own->LocalBounds();
  } else {
    std::vector<MeshView*> views;
    node.FindAllBelow<MeshView>(views, Inactive::Include);
    for (const MeshView* view : views) {
      if (!view->GetMesh()) continue;
      const Aabb world = view->RenderBounds();
      // The low three bits of i pick min or max per axis: i = 5 takes max x, min y, max z. All
      // eight corners are needed, since a rotated node could turn any of them into an extreme.
      for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? world.max.x : world.min.x, (i & 2) ? world.max.y : world.min.y,
                          (i & 4) ? world.max.z : world.min.z};
        local.Add(node.PointToLocal(corner));
      }
    }
  }
  // Also reached when views were found but none had a mesh.
  if (local.IsEmpty()) {
    CurrentLog().Error(fmt::format("BoxShape on '{}': no mesh view to fit the box to; a unit box is used", node.Path()));
    box->centre = {};
    box->size = Vec3::One();
  } else {
    box->centre = local.Centre();
    box->size = local.Size();
  }
  box->Changed();
  return *box;
}

}  // namespace Engine

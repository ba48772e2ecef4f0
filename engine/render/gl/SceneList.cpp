// One pre-order walk from the roots; each attachment class is classified once by dynamic_cast.
#include "engine/render/gl/SceneList.h"

#include <algorithm>

#include "engine/fx/FxEmitter.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/motion/MotionPose.h"
#include "engine/render/LineView.h"
#include "engine/render/MeshView.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/WorldText.h"

namespace Engine {

namespace {
// One bit each, so that an attachment class can be of several kinds at once.
enum Kind : uint8_t { kMesh = 1, kLine = 2, kText = 4, kEmitter = 8, kLight = 16, kPlayer = 32 };

uint8_t Classify(const Attachment& a) {
  uint8_t kinds = 0;
  if (dynamic_cast<const MeshView*>(&a)) kinds |= kMesh;
  if (dynamic_cast<const LineView*>(&a)) kinds |= kLine;
  if (dynamic_cast<const WorldText*>(&a)) kinds |= kText;
  if (dynamic_cast<const FxEmitter*>(&a)) kinds |= kEmitter;
  if (dynamic_cast<const DirectionalLight*>(&a)) kinds |= kLight;
  if (dynamic_cast<const MotionPlayer*>(&a)) kinds |= kPlayer;
  return kinds;
}
}  // namespace

// The list outlives the frame, so the casts in Classify run once per class. Classes of no kind are
// stored as 0 and not tried again. Keeping pointers is fine because type_info objects last until
// the program ends.
uint8_t SceneList::KindsOf(const Attachment& a) {
  const std::type_info& type = typeid(a);
  for (const auto& [t, kinds] : _kinds)
    if (t == &type || *t == type) return kinds;
  const uint8_t kinds = Classify(a);
  _kinds.emplace_back(&type, kinds);
  return kinds;
}

void SceneList::Collect(Runtime& runtime) {
  meshes.clear();
  lines.clear();
  texts.clear();
  emitters.clear();
  _poses.clear();
  // Stands unless the walk meets a live directional light.
  light = DirectionalLight::Default();
  _lightFound = false;
  const Mat4 identity;
  for (const Node* root : runtime.Roots())
    if (root->OnSelf()) Walk(*root, identity);
}

void SceneList::Walk(const Node& node, const Mat4& parentWorld) {
  // players first: their clips may pose this very node
  const size_t posesBefore = _poses.size();
  for (const auto& owned : node.Attachments())
    if ((KindsOf(*owned) & kPlayer) && owned->Live()) static_cast<const MotionPlayer&>(*owned).Pose(_poses);
  Vec3 position = node.LocalPosition();
  Quat rotation = node.LocalRotation();
  // No early exit: the last matching pose wins. A pose replaces position and rotation, while scale
  // still comes from the node.
  for (const PartPose& pose : _poses)
    if (pose.part == &node) {
      position = pose.position;
      rotation = pose.rotation;
    }
  const Mat4 local = Mat4::Trs(position, rotation, node.LocalScale());
  const Mat4 world = node.Parent() ? parentWorld * local : local;
  const LayerId layer = node.Layer();
  for (const auto& owned : node.Attachments()) {
    const Attachment& a = *owned;
    const uint8_t kinds = KindsOf(a);
    // Attachments of no drawable kind are dropped before Live() is asked.
    if (!kinds || !a.Live()) continue;
    if (kinds & kMesh) {
      const auto& view = static_cast<const MeshView&>(a);
      // Points at the view's own handle instead of copying it, so the view must outlive the
      // frame's drawing. One material, slot 0, serves the whole mesh.
      if (view.mesh) meshes.push_back({&view.mesh, view.MaterialAt(0), world, layer});
    }
    if (kinds & kLine) lines.push_back({&static_cast<const LineView&>(a), layer});
    if (kinds & kText) texts.push_back({&static_cast<const WorldText&>(a), world, layer});
    if (kinds & kEmitter) emitters.push_back({&static_cast<const FxEmitter&>(a), layer});
    // The first live light in walk order wins, a parent's before its children's; later ones are
    // ignored.
    if ((kinds & kLight) && !_lightFound) {
      light = static_cast<const DirectionalLight&>(a).Setup();
      _lightFound = true;
    }
  }
  // A switched-off child ends the walk there, so its whole subtree is skipped without asking the
  // nodes below.
  for (const Node* child : node.Children())
    if (child->OnSelf()) Walk(*child, world);
  _poses.resize(posesBefore);  // the poses of this node's players reach only its subtree
}

}  // namespace Engine

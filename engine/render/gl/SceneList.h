// What a frame draws in the 3D scene, gathered in one walk down the node tree (switched-off
// subtrees and disabled attachments skipped, world matrices built on the way, motion poses
// applied). The lists hold plain pointers, valid for this frame's drawing only.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/motion/MotionPose.h"
#include "engine/render/DirectionalLight.h"
#include "engine/scene/Node.h"

namespace Engine {

class Attachment;
class FxEmitter;
class LineView;
class Runtime;
class WorldText;
struct Material;
struct Mesh;

struct MeshItem {
  const Handle<Mesh>* mesh;
  const Material* material;  // nullptr: white, lit
  Mat4 world;
  LayerId layer;
};

struct LineItem {
  const LineView* line;
  LayerId layer;
};

struct TextItem {
  const WorldText* text;
  Mat4 world;
  LayerId layer;
};

struct EmitterItem {
  const FxEmitter* emitter;
  LayerId layer;
};

class SceneList {
 public:
  void Collect(Runtime& runtime);

  std::vector<MeshItem> meshes;
  std::vector<LineItem> lines;
  std::vector<TextItem> texts;
  std::vector<EmitterItem> emitters;
  LightSetup light;

 private:
  void Walk(const Node& node, const Mat4& parentWorld);
  uint8_t KindsOf(const Attachment& attachment);

  std::vector<std::pair<const std::type_info*, uint8_t>> _kinds;  // classes seen, by type
  std::vector<PartPose> _poses;                                   // parts of the motion players above the walk
  bool _lightFound = false;
};

}  // namespace Engine

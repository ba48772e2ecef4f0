// The scene's camera-facing quads through one camera: line views as strips turned towards
// the camera, particles as billboards, world labels in their node's plane. All are blended,
// hidden behind the meshes already drawn, and skipped outside the camera's layers.
#pragma once

#include <vector>

#include "engine/fx/FxEmitter.h"

namespace Engine {

class Fonts;
class GlTextures;
class QuadBatch;
class SceneList;
struct CameraView;
struct FrameStats;

class WorldQuads {
 public:
  // drawableHeight: the camera's picture height in drawn pixels (picks the labels' atlases).
  void Draw(const SceneList& scene, const CameraView& camera, float drawableHeight, QuadBatch& batch,
            GlTextures& textures, Fonts& fonts, FrameStats& stats);

 private:
  void Lines(const SceneList& scene, const CameraView& camera, QuadBatch& batch, GlTextures& textures);
  void Particles(const SceneList& scene, const CameraView& camera, QuadBatch& batch, GlTextures& textures);
  void Labels(const SceneList& scene, const CameraView& camera, float drawableHeight, QuadBatch& batch, Fonts& fonts);

  std::vector<FxParticle> _particles;
  std::vector<Vec3> _points;
};

}  // namespace Engine

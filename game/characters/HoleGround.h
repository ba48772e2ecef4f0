// The ground around a hole: a flat outline with the hole's outline cut out of it, made into
// the ground's collision mesh, so what rolls over the hole falls through. The hole grows with
// SetSizeHole.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/OutlineShape2D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

class HoleGround : public Engine::Attachment {
 public:
  // Set in the scene. The outlines' plane is the ground's plan: plane x = world x, plane y = world z.
  Engine::Ref<Engine::OutlineShape2D> hole;
  Engine::Ref<Engine::OutlineShape2D> ground;
  Engine::Ref<Engine::MeshShape> meshPlance;  // the ground's collision mesh, at the ground's height
  float sizeHole = 1;
  ENGINE_FIELDS(hole, ground, meshPlance, sizeHole)

  // Grows the hole by value and rebuilds the ground.
  void SetSizeHole(int value);
  // The hole placed under this object and scaled, cut out of the ground, and the ground's
  // collision mesh made again (the previous generated mesh let go).
  void Rebuild();

  const std::shared_ptr<Engine::Mesh>& GeneratedMesh() const { return _mesh; }

 protected:
  void OnFirstFrame() override { Rebuild(); }

 private:
  std::shared_ptr<Engine::Mesh> _mesh;
};

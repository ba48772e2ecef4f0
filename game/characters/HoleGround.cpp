// The hole's plane outline becomes the ground's second path; the mesh is made in the holder's space.
#include "game/characters/HoleGround.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

void HoleGround::SetSizeHole(int value) {
  sizeHole += static_cast<float>(value);
  Rebuild();
}

void HoleGround::Rebuild() {
  Engine::OutlineShape2D* holeShape = hole.Get();
  Engine::OutlineShape2D* groundShape = ground.Get();
  Engine::MeshShape* holder = meshPlance.Get();
  if (!holeShape || !groundShape || !holder) {
    Rt().GetLog().Error(fmt::format("HoleGround on '{}': the hole, the ground and the mesh holder must all be set",
                                    GetNode().Path()));
    return;
  }
  const Engine::Vec3 own = GetNode().Position();
  Engine::Node& holeNode = holeShape->GetNode();
  holeNode.SetPosition({own.x, own.z, 0});
  holeNode.SetLocalScale({sizeHole, sizeHole, 1});

  // the hole's outline in the plane, then in the ground outline's own space
  const Engine::Outline2D holeInPlane = holeShape->WorldPath(0);
  Engine::Outline2D cut;
  const Engine::Node& groundNode = groundShape->GetNode();
  for (const Engine::Vec2& p : holeInPlane.points) {
    const Engine::Vec3 local = groundNode.PointToLocal({p.x, p.y, 0});
    cut.points.push_back({local.x, local.y});
  }
  groundShape->SetPath(1, cut);

  // plane (x, y) -> world (x, ground height, y) -> the holder's space
  Engine::Mat4 planeToWorld;
  planeToWorld.m[1][1] = 0;
  planeToWorld.m[1][2] = 1;
  planeToWorld.m[2][1] = 1;
  planeToWorld.m[2][2] = 0;
  planeToWorld.m[3][1] = holder->GetNode().Position().y;
  _mesh = groundShape->MakeMesh(holder->GetNode().ToWorld().Inverse() * planeToWorld);
  holder->SetMesh(_mesh);
}

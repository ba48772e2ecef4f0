// Mesh views through one camera: opaque ones grouped by mesh, texture, shading and handedness
// into one instanced draw per group (per-instance model matrix and "_Color" tint), near to far;
// then blended ones far to near. Views outside the frustum or the camera's layers are skipped.
// Surfaces without an image are drawn by a program that reads no texture.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DirectionalLight.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SceneList.h"

namespace Engine {

class GlTextures;
class GpuMeshes;
struct GpuMesh;
class Log;
struct Material;

class MeshPass {
 public:
  explicit MeshPass(Log& log);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Ok() const { return _textured.program.Ok() && _plain.program.Ok(); }
  void Draw(const SceneList& scene, const CameraView& camera, GpuMeshes& meshes, GlTextures& textures,
            FrameStats& stats);

 private:
  struct Key {
    const GpuMesh* mesh;
    GLuint texture;
    bool unlit;
    bool mirrored;  // a negative-determinant model matrix turns the winding round
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Instance {
    float model[16];
    float tint[4];
  };
  struct Blended {
    Key key;
    Instance instance;
    float depth;
  };
  struct Group {
    Key key;
    std::vector<Instance> instances;
    std::vector<std::pair<float, uint32_t>> order;  // depth, instance: drawn near to far
    float farSide = 0;  // the nearest far side of an instance's bounding sphere: groups go in this order
  };
  struct Program {
    Program(const char* fragmentSource, Log& log);
    void Start(const CameraView& camera, const LightSetup& light) const;
    GlProgram program;
    GLint viewProjectionAt = -1, litAt = -1, towardLightAt = -1, lightColorAt = -1, ambientAt = -1, textureAt = -1;
  };

  void Submit(const Key& key, size_t count, size_t firstInBuffer, FrameStats& stats);
  void Upload(const std::vector<Instance>& all);

  Program _textured;
  Program _plain;
  const Program* _using = nullptr;  // the program of the last draw
  GLuint _white = 0;                // the texture of surfaces without an image
  GLuint _instanceBuffer = 0;
  std::unordered_map<Key, size_t, KeyHash> _groupIndex;
  std::vector<Group> _groups;
  std::vector<Blended> _blended;
  std::vector<Instance> _upload;
  std::vector<size_t> _drawOrder;                          // groups with instances, in drawing order
  std::vector<std::pair<size_t, size_t>> _spans;           // first instance in the upload, group
  std::unordered_map<const Material*, GLuint> _textureOf;  // this draw's texture lookups
};

}  // namespace Engine

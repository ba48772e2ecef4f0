// Groups in a reused hash map, one instance buffer upload per pass, glDrawElementsInstanced per group.
#include "engine/render/gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GpuMeshes.h"
#include "engine/render/gl/Shaders.h"

namespace Engine {

namespace {
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

float ColumnLength(const Mat4& m, int c) {
  return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]);
}

size_t Triangles(const GpuMesh& mesh) { return static_cast<size_t>(mesh.indexCount / 3); }

float Determinant3(const Mat4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}
}  // namespace

size_t MeshPass::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  h ^= std::hash<GLuint>()(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h ^ (static_cast<size_t>(k.unlit) << 1) ^ static_cast<size_t>(k.mirrored);
}

MeshPass::Program::Program(const char* fragmentSource, Log& log)
    : program("meshes", Shaders::kMeshVertex, fragmentSource, log) {
  if (!program.Ok()) return;
  viewProjectionAt = program.Uniform("uViewProjection");
  litAt = program.Uniform("uLit");
  towardLightAt = program.Uniform("uTowardLight");
  lightColorAt = program.Uniform("uLightColor");
  ambientAt = program.Uniform("uAmbient");
  textureAt = program.Uniform("uMainTex");
}

void MeshPass::Program::Start(const CameraView& camera, const LightSetup& light) const {
  program.Use();
  GlProgram::SetMatrix(viewProjectionAt, camera.viewProjection);
  GlProgram::SetVec3(towardLightAt, light.towardLight);
  GlProgram::SetColor3(lightColorAt, light.color, light.intensity);
  GlProgram::SetColor3(ambientAt, light.ambient);
  if (textureAt >= 0) glUniform1i(textureAt, 0);
}

MeshPass::MeshPass(Log& log) : _textured(Shaders::kMeshFragment, log), _plain(Shaders::kMeshPlainFragment, log) {
  if (Ok()) glGenBuffers(1, &_instanceBuffer);
}

MeshPass::~MeshPass() {
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

void MeshPass::Draw(const SceneList& scene, const CameraView& camera, GpuMeshes& meshes, GlTextures& textures,
                    FrameStats& stats) {
  if (!Ok()) return;
  for (Group& g : _groups) {
    g.instances.clear();
    g.order.clear();
  }
  _blended.clear();
  _textureOf.clear();
  _white = textures.White();
  for (const MeshItem& item : scene.meshes) {
    if (!camera.Sees(item.layer)) continue;
    const Mesh& mesh = **item.mesh;
    // a sphere around the transformed bounds
    const Vec3 centre = item.world.TransformPoint(mesh.bounds.Centre());
    const float scale =
        std::max({ColumnLength(item.world, 0), ColumnLength(item.world, 1), ColumnLength(item.world, 2)});
    const float radius = Length(mesh.bounds.Size()) * 0.5f * scale;
    if (!camera.SphereVisible(centre, radius)) {
      ++stats.culled;
      continue;
    }
    const GpuMesh* gpu = meshes.Get(*item.mesh);
    if (!gpu) continue;
    const Material* material = item.material;
    const Color tint = material ? material->MainColor() : Color::White();
    auto [known, fresh] = _textureOf.try_emplace(material, 0);
    if (fresh) known->second = textures.ByPath(material ? material->MainTexture() : std::string_view());
    Key key{gpu, known->second, material && material->Unlit(), Determinant3(item.world) < 0};
    Instance instance;
    std::memcpy(instance.model, &item.world.m[0][0], sizeof(instance.model));
    instance.tint[0] = tint.r, instance.tint[1] = tint.g, instance.tint[2] = tint.b, instance.tint[3] = tint.a;
    const float depth = camera.Depth(centre);
    if (material && material->Transparent()) {
      _blended.push_back({key, instance, depth});
      continue;
    }
    auto [it, added] = _groupIndex.try_emplace(key, _groups.size());
    if (added) _groups.push_back({key, {}, {}, 0});
    Group& group = _groups[it->second];
    const float farSide = depth + radius;
    if (group.instances.empty() || farSide < group.farSide) group.farSide = farSide;
    group.order.emplace_back(depth, static_cast<uint32_t>(group.instances.size()));
    group.instances.push_back(instance);
  }

  // Opaque groups go near to far so the depth test spares the shading behind them. A group is
  // placed by the far side of its instances' spheres: the small things standing on the ground
  // come before the big ground and scenery meshes around them, which they hide in part.
  _drawOrder.clear();
  for (size_t g = 0; g < _groups.size(); ++g)
    if (!_groups[g].instances.empty()) _drawOrder.push_back(g);
  std::stable_sort(_drawOrder.begin(), _drawOrder.end(),
                   [&](size_t a, size_t b) { return _groups[a].farSide < _groups[b].farSide; });
  _upload.clear();
  _spans.clear();
  for (size_t g : _drawOrder) {
    Group& group = _groups[g];
    _spans.emplace_back(_upload.size(), g);
    std::sort(group.order.begin(), group.order.end());
    for (const auto& [depth, index] : group.order) _upload.push_back(group.instances[index]);
  }
  // blended: far to near, after the opaque ones in the same upload
  const size_t firstBlended = _upload.size();
  std::stable_sort(_blended.begin(), _blended.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  for (const Blended& b : _blended) _upload.push_back(b.instance);
  if (_upload.empty()) return;
  Upload(_upload);

  _textured.Start(camera, scene.light);
  _plain.Start(camera, scene.light);
  _using = &_plain;
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // A software GL (llvmpipe) rasterizes only what has been flushed. Flushed once the nearest
  // quarter of the triangles is queued, its threads start on those while the rest is still being
  // submitted, instead of all of the frame waiting for its end.
  size_t triangles = 0, queued = 0;
  for (const auto& [first, g] : _spans) triangles += _groups[g].instances.size() * Triangles(*_groups[g].key.mesh);
  bool flushed = false;
  for (const auto& [first, g] : _spans) {
    Submit(_groups[g].key, _groups[g].instances.size(), first, stats);
    queued += _groups[g].instances.size() * Triangles(*_groups[g].key.mesh);
    if (!flushed && queued * 4 >= triangles) {
      glFlush();
      flushed = true;
    }
  }

  // runs of one group in one draw
  if (!_blended.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < _blended.size();) {
      size_t end = i + 1;
      while (end < _blended.size() && _blended[end].key == _blended[i].key) ++end;
      Submit(_blended[i].key, end - i, firstBlended + i, stats);
      i = end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // past 256 groups the ones empty this frame are dropped, so the list does not grow without end
  if (_groups.size() > 256) {
    std::erase_if(_groups, [](const Group& g) { return g.instances.empty(); });
    _groupIndex.clear();
    for (size_t g = 0; g < _groups.size(); ++g) _groupIndex[_groups[g].key] = g;
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

void MeshPass::Upload(const std::vector<Instance>& all) {
  // a fresh store each frame: the driver need not wait for the last frame's draws to finish
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(), GL_STREAM_DRAW);
}

void MeshPass::Submit(const Key& key, size_t count, size_t first, FrameStats& stats) {
  const Program& program = key.texture == _white ? _plain : _textured;
  if (&program != _using) {
    program.program.Use();
    _using = &program;
  }
  glBindVertexArray(key.mesh->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const size_t base = first * sizeof(Instance);
  for (unsigned c = 0; c < 4; ++c)
    glVertexAttribPointer(Shaders::kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + c * 4 * sizeof(float)));
  glVertexAttribPointer(Shaders::kTint, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, tint)));
  if (&program == &_textured) glBindTexture(GL_TEXTURE_2D, key.texture);
  glUniform1f(program.litAt, key.unlit ? 0.0f : 1.0f);
  // seen through the camera the front faces wind clockwise; a mirrored model turns that round
  glFrontFace(key.mirrored ? GL_CCW : GL_CW);
  glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats.drawCalls;
  stats.instances += static_cast<int>(count);
  stats.triangles += static_cast<int>(count) * (key.mesh->indexCount / 3);
}

}  // namespace Engine

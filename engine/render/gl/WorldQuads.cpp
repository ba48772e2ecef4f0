// Strips get a side vector per point across the line and the view; billboards the camera's axes.
#include "engine/render/gl/WorldQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineView.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/SceneList.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WorldText.h"

namespace Engine {

namespace {
// Across the line at a point and square to the view, half the width long.
Vec3 Side(const Vec3& tangent, const Vec3& point, const CameraView& camera, float halfWidth) {
  // The cross product is square to both the line and the sight line, so the strip faces the
  // camera. It shrinks to nothing when the line points at the eye, and normalizing it would then
  // give no usable direction.
  Vec3 side = Cross(tangent, camera.position - point);
  if (Length(side) < 1e-6f) side = camera.right;  // seen end on
  return Normalized(side) * halfWidth;
}
}  // namespace

// All three kinds share one batch and one matrix, their points being in world space already or,
// for texts, put there by DrawText. The early return opens no batch for a scene that has none of
// them.
void WorldQuads::Draw(const SceneList& scene, const CameraView& camera, float drawableHeight, QuadBatch& batch,
                      GlTextures& textures, Fonts& fonts, FrameStats& stats) {
  if (scene.lines.empty() && scene.emitters.empty() && scene.texts.empty()) return;
  batch.Begin(camera.viewProjection, true, stats);
  Lines(scene, camera, batch, textures);
  Particles(scene, camera, batch, textures);
  Labels(scene, camera, drawableHeight, batch, fonts);
  batch.End();
}

void WorldQuads::Lines(const SceneList& scene, const CameraView& camera, QuadBatch& batch, GlTextures& textures) {
  for (const LineItem& item : scene.lines) {
    const LineView& line = *item.line;
    if (!camera.Sees(item.layer) || line.PointCount() < 2 || !(line.width > 0) || line.color.a <= 0) continue;
    _points.clear();
    for (int i = 0; i < line.PointCount(); ++i) _points.push_back(line.WorldPoint(i));
    batch.SetTexture(textures.White());
    const float half = line.width * 0.5f;
    const size_t n = _points.size();
    Vec3 lastSide;
    for (size_t i = 0; i + 1 < n; ++i) {
      const Vec3& a = _points[i];
      const Vec3& b = _points[i + 1];
      // joints take the mean direction of the segments they join
      const Vec3 inA = i == 0 ? b - a : b - _points[i - 1];
      // The sum of the two segments that meet at b: (1, 0, 0) and (0, 1, 0) give (1, 1, 0),
      // halfway round the bend. The last segment has no next one and keeps its own direction.
      const Vec3 inB = i + 2 < n ? _points[i + 2] - a : b - a;
      const Vec3 sideA = i == 0 ? Side(inA, a, camera, half) : lastSide;
      const Vec3 sideB = Side(inB, b, camera, half);
      // The next segment starts with this same side, so the two quads share an edge and no gap
      // opens at the joint.
      lastSide = sideB;
      const Color c = line.color;
      batch.Add({a - sideA, {0, 0}, c}, {a + sideA, {0, 1}, c}, {b + sideB, {1, 1}, c}, {b - sideB, {1, 0}, c});
    }
  }
}

void WorldQuads::Particles(const SceneList& scene, const CameraView& camera, QuadBatch& batch, GlTextures& textures) {
  for (const EmitterItem& item : scene.emitters) {
    if (!camera.Sees(item.layer)) continue;
    _particles.clear();
    item.emitter->VisibleParticles(_particles);
    if (_particles.empty()) continue;
    // far ones first, so the near ones blend over them
    std::sort(_particles.begin(), _particles.end(), [&](const FxParticle& a, const FxParticle& b) {
      return camera.Depth(a.position) > camera.Depth(b.position);
    });
    const Sprite* sprite = item.emitter->sprite.get();
    batch.SetTexture(sprite ? textures.OfSprite(*sprite) : textures.Dot());
    for (const FxParticle& p : _particles) {
      if (p.size <= 0 || p.color.a <= 0) continue;
      const Vec3 r = camera.right * (p.size * 0.5f), u = camera.up * (p.size * 0.5f);
      batch.Add({p.position - r - u, {0, 0}, p.color}, {p.position + r - u, {1, 0}, p.color},
                {p.position + r + u, {1, 1}, p.color}, {p.position - r + u, {0, 1}, p.color});
    }
  }
}

void WorldQuads::Labels(const SceneList& scene, const CameraView& camera, float drawableHeight, QuadBatch& batch,
                        Fonts& fonts) {
  const float focal = drawableHeight * 0.5f / std::tan(DegToRad(camera.fov) * 0.5f);
  for (const TextItem& item : scene.texts) {
    const WorldText& label = *item.text;
    if (!camera.Sees(item.layer) || label.text.empty() || label.color.a <= 0 || !(label.size > 0)) continue;
    const Vec3 at = item.world.TransformPoint({});
    const float depth = camera.Depth(at);
    // The pixels per unit are divided by the depth, so a label level with the camera or behind it
    // is left out first.
    if (depth <= 0) continue;
    TextBlock block;
    block.runs = RichText::Runs(label.text, label.color);
    block.size = label.size;
    // With a label size of 0.5, a tag of 72 gives text 72 * 0.5 / 36 = 1 unit high, twice the
    // label's own.
    block.sizeScale = label.size / 36.0f;  // a size tag is read against the interface's 36
    block.box = {{0, 0}, {0, 0}};
    block.wrap = false;
    block.clip = false;
    const Mat4& m = item.world;
    // How long one unit of text height is in the world, so that a scaled label gets an atlas for
    // the size it is drawn at.
    const float scale = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
    const float pixelsPerUnit = focal / depth * scale;
    if (label.outline.a > 0 && label.outlineWidth > 0) {
      // the rim: the plain letters in the rim colour, nudged eight ways in the label's plane
      Color rim = label.outline;
      rim.a *= label.color.a;
      TextBlock back = block;
      back.runs = RichText::Runs(RichText::Plain(label.text), rim);
      const float w = label.outlineWidth * label.size;
      if (label.outlineWidth <= FontAtlas::kRimReach) {
        back.rim = w;  // all eight in one pass
        DrawText(back, fonts, batch, pixelsPerUnit, &item.world);
      } else {
        for (int k = 0; k < 8; ++k) {
          const float angle = static_cast<float>(k) * 0.785398f;
          // Steps of 45 degrees. The shift is applied before the label's own matrix, so it is in
          // label units and turns with the label; k = 2 moves it straight up by w.
          const Mat4 nudged = item.world * Mat4::Trs({w * std::cos(angle), w * std::sin(angle), 0}, Quat{}, {1, 1, 1});
          DrawText(back, fonts, batch, pixelsPerUnit, &nudged);
        }
      }
    }
    // The letters come after their rim so that they cover its middle.
    DrawText(block, fonts, batch, pixelsPerUnit, &item.world);
  }
}

}  // namespace Engine

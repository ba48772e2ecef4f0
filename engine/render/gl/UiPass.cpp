// The layout's own placement steps down each tree; images cut by rectangle clipping, radial fills as fans.
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiScroller.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"

namespace Engine {

namespace {
// Walks the interface's surfaces and adds their images and labels to the quad batch. Draw takes
// either the screen surfaces or the world ones, and opens and closes the batch around each, as a
// world surface needs a matrix of its own. Element then goes down the node tree, working out a
// child's placement from its parent's and passing on a clip rectangle that can only shrink. Image
// and Label work in the surface's units; the Context carries the batch and the pixels per unit, by
// which text picks its atlas.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHuge = std::numeric_limits<float>::max();

// Rectangles that do not meet give a min beyond the max: 0 to 10 with 20 to 30 gives 20 to 10.
// Further cuts can only move the edges further that way, so the result stays empty, and AddRect
// and DrawText drop what is cut by it.
UiRect Intersect(const UiRect& a, const UiRect& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

float At(float a, float b, float t) { return a + (b - a) * t; }

// One rectangle with its texture rectangle, cut to `clip`.
void AddRect(QuadBatch& batch, const UiRect& rect, const UiRect& uv, const UiRect& clip, const Color& color) {
  // The texture is cut in the same proportion: a rectangle from 0 to 100 cut at 25 starts a
  // quarter of the way along uv. An empty rectangle leaves before the divisions by its width and
  // height.
  const UiRect cut = Intersect(rect, clip);
  if (cut.min.x >= cut.max.x || cut.min.y >= cut.max.y) return;
  const float w = rect.Width(), h = rect.Height();
  const float u0 = At(uv.min.x, uv.max.x, (cut.min.x - rect.min.x) / w),
              u1 = At(uv.min.x, uv.max.x, (cut.max.x - rect.min.x) / w);
  const float v0 = At(uv.min.y, uv.max.y, (cut.min.y - rect.min.y) / h),
              v1 = At(uv.min.y, uv.max.y, (cut.max.y - rect.min.y) / h);
  batch.Add({{cut.min.x, cut.min.y, 0}, {u0, v0}, color}, {{cut.max.x, cut.min.y, 0}, {u1, v0}, color},
            {{cut.max.x, cut.max.y, 0}, {u1, v1}, color}, {{cut.min.x, cut.max.y, 0}, {u0, v1}, color});
}

// The filled part of a rectangle for horizontal and vertical fills.
UiRect FillRect(const UiRect& r, UiFillMode mode, float fill, bool fromEnd) {
  // With a width of 200 from 0, a fill of 0.25 keeps 0 to 50, or 150 to 200 from the end. Other
  // modes give the whole rectangle back.
  UiRect f = r;
  if (mode == UiFillMode::Horizontal) {
    if (fromEnd)
      f.min.x = r.max.x - r.Width() * fill;
    else
      f.max.x = r.min.x + r.Width() * fill;
  } else if (mode == UiFillMode::Vertical) {
    if (fromEnd)
      f.min.y = r.max.y - r.Height() * fill;
    else
      f.max.y = r.min.y + r.Height() * fill;
  }
  return f;
}

// A radial fill: a fan from the centre, starting at the top and turning clockwise (the other
// way from the end), split at the corners so every triangle's outer edge lies on one side.
void AddRadial(QuadBatch& batch, const UiRect& r, float fill, bool fromEnd, const Color& color) {
  const Vec2 c = r.Centre();
  const float hw = r.Width() * 0.5f, hh = r.Height() * 0.5f;
  const float sweep = 2 * kPi * fill, dir = fromEnd ? 1.0f : -1.0f;
  const float start = kPi * 0.5f;
  // The ray is stretched until it meets the nearer pair of sides. With half sizes 50 and 25 at 45
  // degrees the stretches are 70.7 and 35.4, and the smaller lands on the top side, (25, 25) from
  // the centre. A ray along an axis does not meet one of the pairs, hence kHuge.
  const auto edge = [&](float angle) {
    const float cx = std::cos(angle), sy = std::sin(angle);
    const float k = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : kHuge,
                             std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : kHuge);
    return Vec2{c.x + cx * k, c.y + sy * k};
  };
  std::vector<float> cuts{0};
  const float corner = std::atan2(hh, hw);
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) {
    // the corner's distance along the sweep from the start
    float along = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
    // In a square with a fill of 0.25 the sweep is 90 degrees and only the corner 45 degrees along
    // lies within it, giving cuts at 0, 45 and 90 and so two triangles. The two whole turns added
    // above keep fmod's argument positive.
    if (along > 0 && along < sweep) cuts.push_back(along);
  }
  cuts.push_back(sweep);
  std::sort(cuts.begin(), cuts.end());
  const auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.min.x) / r.Width(), (p.y - r.min.y) / r.Height()}; };
  const QuadVertex centre{{c.x, c.y, 0}, uvOf(c), color};
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Vec2 a = edge(start + dir * cuts[i]), b = edge(start + dir * cuts[i + 1]);
    const QuadVertex va{{a.x, a.y, 0}, uvOf(a), color}, vb{{b.x, b.y, 0}, uvOf(b), color};
    // The batch takes quads, so the last corner is given twice to make a triangle.
    batch.Add(centre, va, vb, vb);
  }
}

// Pixels covered by one unit at a depth of one: a height of 1080 and a field of view of 60 degrees
// give about 935, so at depth 10 a unit covers about 93.5.
float Focal(const CameraView& camera, float height) { return height * 0.5f / std::tan(DegToRad(camera.fov) * 0.5f); }
}  // namespace

SliceBorders SliceBorders::Of(const UiImage& image) {
  SliceBorders b;
  const Material* material = nullptr;
  Handle<Material> held;
  if (image.HasMaterial()) {
    held = image.Rt().GetAssets().Get<Material>(image.material);
    material = held.get();
  }
  const auto read = [&](const char* key) {
    // A number set on the image wins even when it is 0; the material's is asked for only when the
    // image has none.
    if (auto own = image.MaterialNumber(key)) return *own;
    return material ? material->Number(key) : 0.0f;
  };
  b.left = std::max(0.0f, read("_SliceLeft"));
  b.bottom = std::max(0.0f, read("_SliceBottom"));
  b.right = std::max(0.0f, read("_SliceRight"));
  b.top = std::max(0.0f, read("_SliceTop"));
  return b;
}

void UiPass::Draw(Runtime& runtime, bool world, const CameraView* camera, const ScreenFit& fit, QuadBatch& batch,
                  GlTextures& textures, Fonts& fonts, FrameStats& stats) {
  const Ui* ui = runtime.FindSystem<Ui>();
  if (!ui || (world && !camera)) return;
  _surfaces.clear();
  ui->Surfaces(_surfaces);
  // the list runs from the top: draw it from the bottom
  for (auto it = _surfaces.rbegin(); it != _surfaces.rend(); ++it) {
    const UiSurface& surface = **it;
    if (UiLayout::IsWorld(surface) != world) continue;
    const auto placed = surface.IsRoot() ? std::optional<UiPlacement>(UiLayout::PlaceSurface(surface))
                                         : UiLayout::Place(surface.GetNode());
    if (!placed || !placed->surface) continue;
    Context context{batch, textures, fonts, fit.Scale()};
    if (world) {
      const Node& plane = placed->surface->GetNode();
      const Mat4 toWorld = plane.ToWorld();
      // The floor keeps the division below from a zero or negative depth when the plane's origin
      // is level with the camera or behind it.
      const float depth = std::max(camera->Depth(plane.Position()), 1e-3f);
      const Vec3 s = plane.LossyScale();
      context.pixelsPerUnit = Focal(*camera, static_cast<float>(fit.height)) / depth * std::fabs(s.y);
      batch.Begin(camera->viewProjection * toWorld, true, stats);
    } else {
      batch.Begin(Orthographic(0, fit.screen.x, 0, fit.screen.y), false, stats);
    }
    const UiRect everywhere{{-kHuge, -kHuge}, {kHuge, kHuge}};
    const Node& node = surface.GetNode();
    Element(node, UiParts::Of(node), *placed, everywhere, context);
    batch.End();
  }
}

void UiPass::Element(const Node& node, const UiParts& parts, const UiPlacement& placed, const UiRect& clip,
                     Context& context) {
  // Images go in one pass and labels in a second, so a label lies over its element's image
  // whatever the order of the attachments.
  for (const auto& owned : node.Attachments()) {
    if (!owned->Live()) continue;
    if (const auto* image = dynamic_cast<const UiImage*>(owned.get())) Image(*image, placed, clip, context);
  }
  for (const auto& owned : node.Attachments()) {
    if (!owned->Live()) continue;
    if (const auto* text = dynamic_cast<const UiText*>(owned.get())) Label(*text, placed, clip, context);
  }
  const auto children = node.Children();
  if (children.empty()) return;
  // a scrolling window shows its content only inside itself
  UiRect inner = clip;
  if (const UiScroller* scroller = node.Get<UiScroller>(); scroller && scroller->Live())
    inner = Intersect(clip, placed.rect);
  const UiGrid* grid = parts.grid && parts.grid->Enabled() ? parts.grid : nullptr;
  int slot = 0;
  for (const Node* child : children) {
    if (!child->OnSelf()) continue;
    // The slot is counted before the surface test, so a child with a surface of its own still
    // takes its cell in the grid, while one that is not on leaves no gap.
    const int childSlot = grid ? slot++ : -1;
    const UiParts childParts = UiParts::Of(*child);
    if (childParts.surface) continue;  // a surface of its own, drawn in its turn
    Element(*child, childParts, UiLayout::PlaceChild(placed, *child, childSlot, grid, childParts.box), inner, context);
  }
}

void UiPass::Image(const UiImage& image, const UiPlacement& placed, const UiRect& clip, Context& context) {
  const Color color = image.DrawnColor();
  const float fill = image.Fill();
  const UiRect& r = placed.rect;
  if (color.a <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
  if (image.fillMode != UiFillMode::Whole && fill <= 0) return;
  const Sprite* sprite = image.sprite.get();
  context.batch.SetTexture(sprite ? context.textures.OfSprite(*sprite) : context.textures.White());
  if (image.fillMode == UiFillMode::Radial) {
    if (fill >= 1) {
      AddRect(context.batch, r, {{0, 0}, {1, 1}}, clip, color);
    } else {
      AddRadial(context.batch, r, fill, image.fillFromEnd, color);
    }
    return;
  }
  // The fill narrows the cut and not the rectangle drawn, so a half-full bar shows half of its
  // picture and not the whole of it squeezed.
  const UiRect cut = Intersect(clip, FillRect(r, image.fillMode, fill, image.fillFromEnd));
  const SliceBorders borders = sprite ? SliceBorders::Of(image) : SliceBorders{};
  // Without a sprite the borders are all 0, so Any is false and sprite is not read.
  if (!borders.Any() || sprite->width <= 0 || sprite->height <= 0) {
    AddRect(context.batch, r, {{0, 0}, {1, 1}}, cut, color);
    return;
  }
  // borders keep their sprite size (in reference pixels), shrunk together when the rectangle is smaller
  float left = borders.left * std::fabs(placed.scale.x), right = borders.right * std::fabs(placed.scale.x);
  float bottom = borders.bottom * std::fabs(placed.scale.y), top = borders.top * std::fabs(placed.scale.y);
  // Borders of 30 and 10 in a width of 20 become 15 and 5, so they meet without crossing. The
  // middle column is then empty and the loop skips it.
  if (left + right > r.Width()) {
    const float k = r.Width() / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > r.Height()) {
    const float k = r.Height() / (bottom + top);
    bottom *= k, top *= k;
  }
  const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
  const float xs[4] = {r.min.x, r.min.x + left, r.max.x - right, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + bottom, r.max.y - top, r.max.y};
  // Taken from the borders before shrinking, so a shrunk border still shows the whole of its part
  // of the sprite.
  const float us[4] = {0, borders.left / w, 1 - borders.right / w, 1};
  const float vs[4] = {0, borders.bottom / h, 1 - borders.top / h, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddRect(context.batch, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, cut,
              color);
    }
}

void UiPass::Label(const UiText& text, const UiPlacement& placed, const UiRect& clip, Context& context) {
  if (text.text.empty()) return;
  const float alpha = UiGroup::AlphaAt(text.GetNode());
  if (alpha <= 0) return;
  TextBlock block;
  block.runs = text.Runs();
  block.sizeScale = std::fabs(placed.scale.y);
  block.size = text.size * block.sizeScale;
  block.box = placed.rect;
  block.align = text.align;
  // The box stays whole and only the clip is cut, so text keeps its line breaks and position while
  // it scrolls partly out of view.
  block.clipRect = Intersect(clip, placed.rect);
  block.alpha = alpha;
  DrawText(block, context.fonts, context.batch, context.pixelsPerUnit);
}

}  // namespace Engine

// The interface drawn as the headless layout places it: surfaces bottom first, parents before
// children, siblings in child order, an element's image under its label; fill modes, nine-slice
// borders, group alpha; a scrolling window's content only inside it. engine/render/README.md.
#pragma once

#include <vector>

#include "engine/render/ScreenFit.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Fonts;
class GlTextures;
class Node;
class QuadBatch;
class Runtime;
class UiImage;
class UiSurface;
class UiText;
struct CameraView;
struct FrameStats;
struct UiParts;

// Nine-slice borders of an image in sprite pixels (left, bottom, right, top); all 0: a plain
// stretched sprite. Read from the image's material numbers "_SliceLeft", "_SliceBottom",
// "_SliceRight", "_SliceTop", then from its material asset's.
struct SliceBorders {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  static SliceBorders Of(const UiImage& image);
};

class UiPass {
 public:
  // Screen surfaces (onto the fitted screen), or world surfaces seen through `camera`.
  void Draw(Runtime& runtime, bool world, const CameraView* camera, const ScreenFit& fit, QuadBatch& batch,
            GlTextures& textures, Fonts& fonts, FrameStats& stats);

 private:
  struct Context {
    QuadBatch& batch;
    GlTextures& textures;
    Fonts& fonts;
    float pixelsPerUnit;
  };
  void Surface(const UiSurface& surface, Context& context);
  void Element(const Node& node, const UiParts& parts, const UiPlacement& placed, const UiRect& clip, Context& context);
  void Image(const UiImage& image, const UiPlacement& placed, const UiRect& clip, Context& context);
  void Label(const UiText& text, const UiPlacement& placed, const UiRect& clip, Context& context);

  std::vector<UiSurface*> _surfaces;
};

}  // namespace Engine

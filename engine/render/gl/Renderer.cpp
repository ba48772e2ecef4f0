// Bars, screen clear, one scene walk; per camera meshes, world quads, world interface; screen interface last.
#include "engine/render/gl/Renderer.h"

#include <algorithm>

#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Fonts.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GpuMeshes.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/SceneList.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/WorldQuads.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"

namespace Engine {

namespace {
constexpr int kSweepEvery = 600;  // frames between freeing the GPU copies of meshes gone

// glClear obeys the depth mask, so it is switched on first. It obeys the scissor rectangle too,
// which is how Draw limits the area cleared.
void Clear(const Color& c) {
  glClearColor(c.r, c.g, c.b, c.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
}  // namespace

struct Renderer::State {
  explicit State(Runtime& rt)
      : runtime(rt), textures(rt), fonts(rt.GetLog()), meshPass(rt.GetLog()), quads(rt.GetLog()) {}

  Runtime& runtime;
  GlTextures textures;
  GpuMeshes meshes;
  Fonts fonts;
  MeshPass meshPass;
  QuadBatch quads;
  SceneList scene;
  WorldQuads worldQuads;
  UiPass ui;
  ScreenFit fit;
  FrameStats stats;
  std::vector<ViewCamera*> cameras;
  int frames = 0;
};

Renderer::Renderer(Runtime& runtime) : _state(std::make_unique<State>(runtime)) {}
// Defaulted here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Renderer::~Renderer() = default;

bool Renderer::Ok() const { return _state->meshPass.Ok() && _state->quads.Ok(); }

const ScreenFit& Renderer::Fit() const { return _state->fit; }

const FrameStats& Renderer::Stats() const { return _state->stats; }

void Renderer::Draw(Vec2 drawable) {
  State& s = *_state;
  Runtime& rt = s.runtime;
  s.stats = {};
  s.fit = ScreenFit::Of(View::ScreenSizeOf(rt), drawable);
  const ScreenFit& fit = s.fit;

  // Off, so that the clear for the bars reaches the whole drawable. The early return below leaves
  // the scissor test on for the next frame.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, static_cast<GLsizei>(fit.drawable.x), static_cast<GLsizei>(fit.drawable.y));
  // A 1440 x 1080 screen in a 1920 x 1080 drawable leaves bars, since 1440 < 1920. With an exact
  // fit the sky clear covers everything and this one is saved.
  const bool bars = fit.width < static_cast<int>(fit.drawable.x) || fit.height < static_cast<int>(fit.drawable.y);
  if (bars) Clear(kBars);
  glViewport(fit.x, fit.y, fit.width, fit.height);
  // The viewport does not limit glClear; the scissor does, and keeps the sky off the bars.
  glScissor(fit.x, fit.y, fit.width, fit.height);
  glEnable(GL_SCISSOR_TEST);
  Clear(kSky);
  // Without working programs the frame still shows the bars and the sky.
  if (!Ok()) return;

  s.scene.Collect(rt);
  s.cameras.clear();
  // Without a View the camera list stays empty, and just the screen interface is drawn.
  const View* view = rt.FindSystem<View>();
  if (view) view->Cameras(s.cameras);
  const ViewCamera* main = view ? view->MainCamera() : nullptr;
  const float aspect = fit.screen.x / fit.screen.y;
  for (const ViewCamera* camera : s.cameras) {
    if (!camera->target.empty()) continue;  // render targets are not drawn to the screen
    const CameraView seen = CameraView::Of(*camera, aspect);
    // The first camera uses the depth cleared along with the sky. Later ones clear depth alone, so
    // the earlier picture stays but cannot hide what they draw.
    if (s.stats.cameras++ > 0) glClear(GL_DEPTH_BUFFER_BIT);  // a later camera draws over the earlier ones
    // Meshes go first: opaque ones write the depth that quads can be tested against, while quads
    // write none.
    s.meshPass.Draw(s.scene, seen, s.meshes, s.textures, s.stats);
    s.worldQuads.Draw(s.scene, seen, static_cast<float>(fit.height), s.quads, s.textures, s.fonts, s.stats);
    // The world interface is drawn through the main camera alone; if that one has a render target,
    // the check above skips this as well.
    if (camera == main) s.ui.Draw(rt, true, &seen, fit, s.quads, s.textures, s.fonts, s.stats);
  }
  s.ui.Draw(rt, false, nullptr, fit, s.quads, s.textures, s.fonts, s.stats);

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Counted before the test, so the first sweep comes at the end of frame 600. Frames that
  // returned early do not count.
  if (++s.frames % kSweepEvery == 0) s.meshes.Sweep();
}

// The size comes from the last Draw's fit, so the framebuffer that Draw used must still be bound.
FrameImage Renderer::ReadFrame() const {
  FrameImage image;
  image.width = static_cast<int>(_state->fit.drawable.x);
  image.height = static_cast<int>(_state->fit.drawable.y);
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  // Rows are packed without padding to match the size reserved above. An alignment of 8 would
  // stretch a 3 pixel row from 12 to 16 bytes and overrun it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run bottom-up
  const size_t row = static_cast<size_t>(image.width) * 4;
  // Swaps rows from both ends inwards. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
  // row stays.
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row));
  return image;
}

}  // namespace Engine

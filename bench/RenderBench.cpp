// Offscreen 720x1280 frames of N instanced lit cubes under a small interface: mean and p95 ms with the GPU finished.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/window/KeepGlDriversResident.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshView.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "engine/view/ViewCamera.h"

namespace {

// Times a whole frame, engine update and drawing together, for growing numbers of cubes.
// OpenContext has to succeed first, since GL calls need a current context; Scene then builds the
// runtime, and one untimed draw precedes the samples. Each sample ends with glFinish, so it covers
// the GPU's work and not just the handing over of commands. The context serves the whole process,
// while scene and renderer are built anew for each benchmark run.
constexpr int kWidth = 720, kHeight = 1280;
constexpr int64_t kFrameNanos = 16'666'667;

// An offscreen GL ES 3.0 context with a 720x1280 colour + depth framebuffer bound.
bool OpenContext() {
  // The benchmark function is entered more than once, so the first outcome is kept: later calls
  // return it, and a failed set-up is not tried again. Window, context and framebuffer are left in
  // place for those later calls.
  static bool open = false, tried = false;
  if (tried) return open;
  tried = true;
  Engine::KeepGlDriversResident();
  // The final 0 means no overwriting, so a video driver already chosen in the environment wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // SDL applies these attributes when it creates the window and context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // The window only carries the context. Its 16x16 size does not matter, as the frames go to the
  // framebuffer made below.
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window || !SDL_GL_CreateContext(window)) return false;
  GLuint framebuffer = 0, buffers[2] = {0, 0};
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(2, buffers);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  open = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  return open;
}

// A grid of cubes in front of the game's camera, with a strip of interface at the top.
std::unique_ptr<Engine::Runtime> Scene(int cubes) {
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  auto rt = std::make_unique<Engine::Runtime>(std::move(options));
  Engine::Node& camera = rt->MakeNode("Camera");
  camera.SetPosition({0, 9, 7});
  camera.SetEuler({40, 180, 0});
  camera.Attach<Engine::ViewCamera>().main = true;
  // All cubes share this one mesh and one material, so they differ only in their position.
  auto mesh = Engine::Mesh::UnitCube();
  auto material = std::make_shared<Engine::Material>();
  material->shading = "Lit";
  material->SetColor("_Color", {0.6f, 0.45f, 0.25f, 1});
  // Side of the smallest square that holds all cubes: 500 gives ceil(22.36) = 23, which puts cube
  // 499 at column 16, row 21. With 0 cubes the side is 0, but the loop that divides by it never
  // runs.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cubes))));
  for (int i = 0; i < cubes; ++i) {
    Engine::Node& node = rt->MakeNode("Cube");
    const float x = static_cast<float>(i % side), z = static_cast<float>(i / side);
    node.SetPosition({(x - static_cast<float>(side) * 0.5f) * 0.25f, 0, -z * 0.25f});
    node.SetLocalScale({0.2f, 0.2f, 0.2f});
    auto& view = node.Attach<Engine::MeshView>();
    view.SetMesh(mesh);
    view.SetMaterials({material});
  }
  Engine::Node& canvas = rt->MakeNode("Canvas");
  canvas.Attach<Engine::UiSurface>();
  const auto element = [&](Engine::Vec2 anchored, Engine::Vec2 size) -> Engine::Node& {
    Engine::Node& node = rt->MakeNode("Element", &canvas);
    auto& box = node.Attach<Engine::UiBox>();
    // Both anchors are the same point at the top centre, so the box does not stretch with the
    // canvas and a negative y offset moves it down.
    box.SetAnchors({0.5f, 1}, {0.5f, 1});
    box.anchored = anchored;
    box.size = size;
    return node;
  };
  element({0, -120}, {1000, 200}).Attach<Engine::UiImage>().color = {0, 0, 0, 0.4f};
  auto& bar = element({0, -250}, {800, 40}).Attach<Engine::UiImage>();
  bar.fillMode = Engine::UiFillMode::Horizontal;
  bar.SetFill(0.6f);
  auto& money = element({-250, -120}, {400, 120}).Attach<Engine::UiText>();
  money.text = "12,345";
  money.size = 72;
  auto& rich = element({250, -120}, {400, 120}).Attach<Engine::UiText>();
  rich.text = "<color=#FFD700>Gold</color> x <b>42</b>";
  rich.size = 48;
  rt->RunFrames(2, kFrameNanos);
  return rt;
}

void BM_InstancedCubesFrame(benchmark::State& state) {
  if (!OpenContext()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  auto rt = Scene(static_cast<int>(state.range(0)));
  // Declared after the runtime it refers to, so it is destroyed first.
  Engine::Renderer renderer(*rt);
  const Engine::Vec2 drawable{static_cast<float>(kWidth), static_cast<float>(kHeight)};
  renderer.Draw(drawable);  // first frame: uploads, atlases
  // Waits for the uploads of the first frame, which would otherwise run into the first sample.
  glFinish();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rt->RunFrame(kFrameNanos);
    renderer.Draw(drawable);
    glFinish();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  state.counters["mean_ms"] = samples.empty() ? 0 : sum / static_cast<double>(samples.size());
  // The index is worked out in whole numbers on the sorted samples: 200 samples give 190, a single
  // one gives 0.
  state.counters["p95_ms"] = samples.empty() ? 0 : samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["instances"] = renderer.Stats().instances;
}
// The run with 0 cubes draws the interface alone, a base against which the cost of 500 and 2000
// cubes can be read.
BENCHMARK(BM_InstancedCubesFrame)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

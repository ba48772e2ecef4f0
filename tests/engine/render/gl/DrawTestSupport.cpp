// The drawing fixture: context, renderer, scene helpers and pixel probes.
#include "DrawTestSupport.h"

#include <stb_image_write.h>

#include <cstdlib>

#include "engine/render/Mesh.h"
#include "engine/render/MeshView.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/ViewCamera.h"

namespace Testing {

// Draws a runtime's scene offscreen and reads its pixels back. SetUp binds a target on the shared
// GL context before it builds the renderer, and skips the test where no context can be made. Draw
// runs one game frame, draws it and stores the image that At and Painted read, so those need a
// Draw first. Camera, Cube and MaterialOf build the scene.
void DrawTest::SetUp() {
  RuntimeTest::SetUp();
  std::string why;
  if (!GlTestContext::Get(&why)) GTEST_SKIP() << "no GL context: " << why;
  GlTestContext::Get()->Target(kWidth, kHeight);
  _renderer = std::make_unique<Engine::Renderer>(Rt());
  ASSERT_TRUE(_renderer->Ok());
}

void DrawTest::TearDown() {
  // The renderer was built on this runtime, so it goes first. After a skipped SetUp it is null and
  // the reset does nothing.
  _renderer.reset();
  RuntimeTest::TearDown();
}

// The result refers to the stored frame, so the next Draw overwrites it; copy it to compare two
// frames.
const Engine::FrameImage& DrawTest::Draw(int width, int height) {
  game->Frames(1);
  GlTestContext::Get()->Target(width, height);
  _renderer->Draw({static_cast<float>(width), static_cast<float>(height)});
  _frame = _renderer->ReadFrame();
  Rt().GetLog().Flush();
  // ORECREW_DRAW_TEST_FRAMES=<folder> keeps every frame drawn, to look at
  if (const char* folder = std::getenv("ORECREW_DRAW_TEST_FRAMES")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would be taken for folders in the
    // path.
    for (char& ch : name)
      if (ch == '/') ch = '_';
    const std::string path = std::string(folder) + "/" + name + ".png";
    stbi_write_png(path.c_str(), _frame.width, _frame.height, 4, _frame.rgba.data(), _frame.width * 4);
  }
  return _frame;
}

Rgba DrawTest::At(int x, int y) const {
  // Four bytes a pixel, row by row: in a frame 90 wide, (2, 1) starts at byte (1 * 90 + 2) * 4 =
  // 368. The point is not checked and must lie inside the frame.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_frame.width) + static_cast<size_t>(x)) * 4;
  return {_frame.rgba[i], _frame.rgba[i + 1], _frame.rgba[i + 2], _frame.rgba[i + 3]};
}

bool DrawTest::IsSky(const Rgba& c) {
  const auto& s = Engine::Renderer::kSky;
  // The wanted channel is rounded to a byte and may be off by 3: 0.5 becomes 128, so 125 to 131
  // pass.
  const auto near = [](int v, float want) { return std::abs(v - static_cast<int>(want * 255 + 0.5f)) <= 3; };
  return near(c.r, s.r) && near(c.g, s.g) && near(c.b, s.b);
}

int DrawTest::Painted(int x0, int y0, int x1, int y1) const {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!IsSky(At(x, y))) ++count;
  return count;
}

Engine::Node& DrawTest::Camera(Engine::Vec3 position, float yaw) {
  Engine::Node& node = Rt().MakeNode("Camera");
  node.SetPosition(position);
  node.SetEuler({0, yaw, 0});
  auto& camera = node.Attach<Engine::ViewCamera>();
  camera.main = true;
  return node;
}

std::shared_ptr<Engine::Material> DrawTest::MaterialOf(Engine::Color color, std::string shading) {
  auto material = std::make_shared<Engine::Material>();
  material->shading = std::move(shading);
  material->SetColor("_Color", color);
  return material;
}

Engine::MeshView& DrawTest::Cube(Engine::Node& node, Engine::Color color, std::string shading) {
  if (!_cube) _cube = Engine::Mesh::UnitCube();  // one mesh asset for every cube, as loaded assets are
  auto& view = node.Attach<Engine::MeshView>();
  view.SetMesh(_cube);
  view.SetMaterials({MaterialOf(color, std::move(shading))});
  return view;
}

}  // namespace Testing

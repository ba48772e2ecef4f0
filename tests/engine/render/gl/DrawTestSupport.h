// A runtime with a renderer on the offscreen GL context, a 90x160 frame by default, and the
// scene pieces and pixel checks the drawing tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlTestContext.h"
#include "TestRuntime.h"
#include "engine/render/Material.h"
#include "engine/render/gl/Renderer.h"

namespace Engine {
class Node;
class MeshView;
struct Mesh;
}  // namespace Engine

namespace Testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

class DrawTest : public RuntimeTest {
 protected:
  static constexpr int kWidth = 90, kHeight = 160;

  void SetUp() override;
  void TearDown() override;

  // Runs a frame, then draws it into a drawable of this size and reads it back.
  const Engine::FrameImage& Draw(int width = kWidth, int height = kHeight);
  Rgba At(int x, int y) const;  // from the top-left corner
  Rgba AtFraction(float fx, float fy) const {
    return At(static_cast<int>(fx * static_cast<float>(_frame.width - 1)),
              static_cast<int>(fy * static_cast<float>(_frame.height - 1)));
  }
  // Pixels in [x0, x1) x [y0, y1) that differ from the sky by more than a little.
  int Painted(int x0, int y0, int x1, int y1) const;
  static bool IsSky(const Rgba& c);
  const Engine::Renderer& Drawer() const { return *_renderer; }

  // A camera at `position` looking along +z turned by `yaw` degrees about y.
  Engine::Node& Camera(Engine::Vec3 position, float yaw = 0);
  // A camera at +5 z looking back at the origin (the game's way round: towards -z).
  Engine::Node& FrontCamera() { return Camera({0, 0, 5}, 180); }
  // A unit cube with a material of this colour (lit unless told otherwise).
  Engine::MeshView& Cube(Engine::Node& node, Engine::Color color, std::string shading = "Lit");
  static std::shared_ptr<Engine::Material> MaterialOf(Engine::Color color, std::string shading = "Lit");

 private:
  std::unique_ptr<Engine::Renderer> _renderer;
  std::shared_ptr<Engine::Mesh> _cube;
  Engine::FrameImage _frame;
};

}  // namespace Testing

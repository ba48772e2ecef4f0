// Placeholder drawing until the scene renderer lands: clears to the sky colour.
#include "engine/render/gl/Renderer.h"

#include "engine/render/gl/Gl.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

struct Renderer::State {
  Runtime& runtime;
  Vec2 drawable{0, 0};
};

Renderer::Renderer(Runtime& runtime) : _state(std::make_unique<State>(State{runtime})) {}
Renderer::~Renderer() = default;

bool Renderer::Ok() const { return true; }

void Renderer::Draw(Vec2 drawable) {
  _state->drawable = drawable;
  glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
  glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

FrameImage Renderer::ReadFrame() const {
  FrameImage image;
  image.width = static_cast<int>(_state->drawable.x);
  image.height = static_cast<int>(_state->drawable.y);
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run bottom-up
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  return image;
}

}  // namespace Engine

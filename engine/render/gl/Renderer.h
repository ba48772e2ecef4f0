// Draws a runtime's scene with OpenGL ES 3.0 (natively) or WebGL 2 (in the browser): the
// cameras of the View, mesh and line views, particles, world-space text and the interface
// layer. Needs a current GL context made by the window or browser back end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Runtime;

// A frame read back from the drawing surface: RGBA, 8 bits a channel, top row first.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class Renderer {
 public:
  explicit Renderer(Runtime& runtime);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when the context lacks what the drawing needs (logged once at creation).
  bool Ok() const;
  // Draws the runtime's current scene into the bound framebuffer of `drawable` pixels.
  void Draw(Vec2 drawable);
  // Reads the last drawn frame back (blocks until the GPU is done).
  FrameImage ReadFrame() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace Engine

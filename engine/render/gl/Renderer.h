// Draws a runtime's scene with GL ES 3.0 (natively) or WebGL 2 (browser) into the current
// context: every live camera of the View in drawing order, then the interface, the View's
// screen fitted into the drawable (ScreenFit). engine/render/README.md tells the frame's order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/gl/FrameStats.h"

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
  static constexpr Color kSky{0.55f, 0.78f, 0.95f, 1};  // behind everything the cameras show
  static constexpr Color kBars{0, 0, 0, 1};             // the drawable outside the fitted screen

  explicit Renderer(Runtime& runtime);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when the context lacks what the drawing needs (logged once at creation).
  bool Ok() const;
  // Draws the runtime's current scene into the bound framebuffer of `drawable` pixels.
  void Draw(Vec2 drawable);
  // Reads the last drawn frame back, the whole drawable, bars included (blocks until the GPU is done).
  FrameImage ReadFrame() const;

  // Where the View's screen sat in the last frame (the back ends map pointer points with it).
  const ScreenFit& Fit() const;
  // What the last frame cost.
  const FrameStats& Stats() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace Engine

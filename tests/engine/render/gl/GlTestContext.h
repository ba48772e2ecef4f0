// A GL ES 3.0 context for drawing tests with no display: SDL's offscreen video driver (EGL
// on Mesa's software rasterizer), made once per test program. Frames are drawn into an
// offscreen framebuffer of the size a test asks for.
#pragma once

#include <string>

namespace Testing {

class GlTestContext {
 public:
  // The context, current; nullptr (and why) when the machine cannot make one.
  static GlTestContext* Get(std::string* why = nullptr);
  // Binds a colour + depth framebuffer of exactly this size for the next draws and reads.
  void Target(int width, int height);

 private:
  GlTestContext() = default;
  void* _window = nullptr;
  void* _context = nullptr;
  unsigned _framebuffer = 0, _color = 0, _depth = 0;
};

}  // namespace Testing

// What the last drawn frame cost: draw calls, mesh instances and triangles submitted, for
// tests (instancing must draw a batch in one call) and benchmarks.
#pragma once

namespace Engine {

struct FrameStats {
  int cameras = 0;    // cameras drawn
  int drawCalls = 0;  // glDraw* calls, every pass
  int instances = 0;  // mesh instances drawn (a batch of N counts N)
  int culled = 0;     // mesh instances outside every camera's view, not drawn
  int triangles = 0;  // triangles submitted, every pass
  int quads = 0;      // interface, text, line and particle quads
};

}  // namespace Engine

// Stack traces for error lines: backtrace() natively, the emscripten call stack in the browser.
#pragma once

#include <string>

namespace Engine {

// The calling thread's stack, one frame a line, innermost first, skipping `skip` frames.
std::string CaptureStackTrace(int skip = 1);

}  // namespace Engine

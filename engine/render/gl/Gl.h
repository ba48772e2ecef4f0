// The one place that picks the GL ES 3.0 headers: Mesa's natively, emscripten's WebGL 2 in the browser.
#pragma once

#include <GLES3/gl3.h>

// dlopen with RTLD_NODELETE of the Mesa libraries GL contexts load, under ASan only.
#include "engine/platform/window/KeepGlDriversResident.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORECREW_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORECREW_ADDRESS_SANITIZER 1
#endif

#ifdef ORECREW_ADDRESS_SANITIZER
#include <dlfcn.h>
#endif

namespace Engine {

#ifdef ORECREW_ADDRESS_SANITIZER

void KeepGlDriversResident() {
  const char* const libraries[] = {
      "libEGL_mesa.so.0",
      "libGLX_mesa.so.0",
      "libglapi.so.0",
      "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
      "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
      "/usr/lib/dri/swrast_dri.so",
  };
  // the handles are never closed on purpose (opening again only counts up); a library this
  // machine lacks is simply not there to unload
  for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

#else

void KeepGlDriversResident() {}

#endif

}  // namespace Engine

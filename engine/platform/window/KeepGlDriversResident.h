// Sanitizer builds only: keeps Mesa's driver libraries loaded until the process ends, so
// LeakSanitizer can still name what they allocated instead of reporting false leaks from
// libraries that were unloaded at exit. Elsewhere it does nothing.
#pragma once

namespace Engine {

void KeepGlDriversResident();

}  // namespace Engine

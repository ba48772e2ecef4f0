# Warning and code-generation flags shared by every target of the project.
add_library(orecrew_flags INTERFACE)
target_compile_options(orecrew_flags INTERFACE -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  # positions are compared exactly, so no fused multiply-add may change results between builds
  -ffp-contract=off)
if(ORECREW_WERROR)
  target_compile_options(orecrew_flags INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 gives false alarms inside its own std::function, variant and string code at -O2/-O3
  target_compile_options(orecrew_flags INTERFACE -Wno-maybe-uninitialized -Wno-restrict)
endif()
if(EMSCRIPTEN)
  # libc++ 13 has only <experimental/coroutine>; the include shim uses it on purpose
  target_compile_options(orecrew_flags INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
  target_link_options(orecrew_flags INTERFACE -fexceptions)
else()
  # readable stack traces from backtrace_symbols()
  target_link_options(orecrew_flags INTERFACE -rdynamic)
endif()

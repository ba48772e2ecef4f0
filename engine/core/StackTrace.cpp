// Stack trace capture and symbol demangling.
#include "engine/core/StackTrace.h"

#include <fmt/format.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#endif

namespace Engine {

#if defined(__EMSCRIPTEN__)

// Captures the current call stack as text, either from the emscripten runtime or from backtrace
// with each symbol demangled where possible.
std::string CaptureStackTrace(int /*skip*/) {
  int size = emscripten_get_callstack(EM_LOG_NO_PATHS, nullptr, 0);
  if (size <= 0) return {};
  // The reported size includes the terminating zero, which is trimmed off below.
  std::string text(static_cast<size_t>(size), '\0');
  emscripten_get_callstack(EM_LOG_NO_PATHS, text.data(), size);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

#else

namespace {

// "binary(_ZN3Foo3barEv+0x1c) [0x...]" -> "Foo::bar()"
std::string Demangled(const char* symbol) {
  std::string line(symbol);
  const auto open = line.find('(');
  const auto plus = line.find('+', open == std::string::npos ? 0 : open);
  // A frame without a symbol, such as "binary(+0x1c)", stays as it is.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  const std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  if (status != 0 || !name) return line;
  return name.get();
}

}  // namespace

std::string CaptureStackTrace(int skip) {
  void* frames[48];
  const int count = backtrace(frames, 48);
  // One malloc block holds both the pointers and their strings, so only the array is freed. A null
  // result prints "?" for each frame.
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  std::string text;
  // A skip of 1 drops this function's own frame.
  for (int i = skip; i < count; ++i) {
    text += fmt::format("  at {}\n", symbols ? Demangled(symbols.get()[i]) : std::string("?"));
  }
  return text;
}

#endif

}  // namespace Engine

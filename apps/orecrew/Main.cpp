// The game executable: parses the command line, sets up the runtime and runs the game.
#include <fmt/format.h>

#include <cstdio>

#include "engine/platform/CommandLine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/core/CoreTypes.h"

int main(int argc, char** argv) {
  auto cl = Engine::CommandLine::Parse(argc, argv);
  if (cl.help) {
    std::fputs(Engine::CommandLine::Usage("orecrew").c_str(), stdout);
    return 0;
  }
  if (!cl.errors.empty()) {
    for (const auto& e : cl.errors) std::fprintf(stderr, "orecrew: %s\n", e.c_str());
    std::fputs(Engine::CommandLine::Usage("orecrew").c_str(), stderr);
    return 2;
  }
  Core::RegisterCoreTypes();
  Engine::RuntimeOptions options;
  options.seed = cl.seed;
  options.assetRoot = cl.assetRoot;
  Engine::Runtime runtime(std::move(options));
  Engine::HeadlessOptions headless;
  headless.seconds = cl.seconds;
  auto summary = Engine::RunHeadless(runtime, headless);
  std::puts(Engine::SummaryLine(summary).c_str());
  return 0;
}

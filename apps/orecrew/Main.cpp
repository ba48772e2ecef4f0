// The game executable: parses the command line, sets up the runtime, loads the first scene
// and runs the game.
#include <fmt/format.h>

#include <cstdio>

#include "apps/sandbox/SandboxTypes.h"
#include "engine/assets/AssetLint.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/storage/SqlitePrefStore.h"
#include "game/config/DataCheck.h"
#include "game/core/CoreTypes.h"

namespace {

std::unique_ptr<Engine::PrefStore> OpenPrefs(const Engine::CommandLine& cl, Engine::Log& log) {
  if (cl.memoryPrefs) return std::make_unique<Engine::MemoryPrefStore>();
  const auto file = cl.prefsFile.empty() ? Engine::SqlitePrefStore::DefaultFile("orecrew") : std::filesystem::path(cl.prefsFile);
  return std::make_unique<Engine::SqlitePrefStore>(file, log);
}

}  // namespace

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
  Sandbox::RegisterSandboxTypes();

  Engine::RuntimeOptions options;
  options.seed = cl.seed;
  options.assetRoot = cl.assetRoot;
  options.consoleLevel = cl.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning;
  options.prefsFactory = [&cl](Engine::Log& log) { return OpenPrefs(cl, log); };
  if (cl.checkAssets || cl.checkData) options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  Engine::Runtime runtime(std::move(options));
  if (cl.checkAssets) {
    const auto summary = Engine::AssetLint::CheckAll(runtime);
    std::printf("check-assets: %d files, %d problems, %d warnings\n", summary.files, summary.problems, summary.warnings);
    return summary.problems == 0 ? 0 : 1;
  }
  if (cl.checkData) return DataLoader::Runtime::RunDataCheck(runtime);
  if (!runtime.LoadSceneNow(cl.scene.empty() ? Sandbox::kGameSceneName : cl.scene)) return 1;

  // There is no window back end yet: every run is the headless playthrough.
  Engine::HeadlessOptions headless;
  headless.seconds = cl.seconds;
  auto summary = Engine::RunHeadless(runtime, headless);
  runtime.PostAppEvent(Engine::AppEvent::Quit);
  runtime.RunFrame(0);
  std::puts(Engine::SummaryLine(summary).c_str());
  return 0;  // errors were logged and counted in the summary; the run itself finished
}

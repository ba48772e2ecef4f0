// The browser game: page arguments in, saved data loaded from browser storage, then the game scene handed to the page.
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sandbox/SandboxTypes.h"
#include "engine/core/Failure.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/page/PageHost.h"
#include "engine/platform/page/PageStorage.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/BrowserPrefStore.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/core/CoreTypes.h"

namespace {

// Splits the page's arguments, then makes sure saved data is loaded before a runtime exists. The
// outcome of that load travels as one string, `saveProblem`: empty means all is well, and
// OpenPrefs() picks the store by it. main() only sets this going; the game may start from the
// load's callback, and from then on the page host owns the runtime.
constexpr const char* kSaveFolder = "/save";
constexpr const char* kAssetFolder = "/assets";  // where the build packs assets/

struct WebArguments {
  Engine::CommandLine game;
  Engine::PageOptions page;
};

// The page's own options come out first; the rest is the game's command line.
WebArguments ParseArguments(int argc, char** argv) {
  WebArguments out;
  // The program name stays in front, as in a normal argv, with a stand-by name if argc is 0. The
  // kept pointers still point into argv.
  std::vector<const char*> rest{argc > 0 ? argv[0] : "orecrew"};
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--test-hooks") out.page.testHooks = true;
    else rest.push_back(argv[i]);
  }
  out.game = Engine::CommandLine::Parse(static_cast<int>(rest.size()), rest.data());
  return out;
}

std::unique_ptr<Engine::PrefStore> OpenPrefs(const Engine::CommandLine& cl, const std::string& saveProblem,
                                             Engine::Log& log) {
  if (cl.memoryPrefs) return std::make_unique<Engine::MemoryPrefStore>();
  const std::filesystem::path file =
      cl.prefsFile.empty() ? Engine::BrowserPrefStore::DefaultFile() : std::filesystem::path(cl.prefsFile);
  // Only a loaded save folder gets the callback that persists it. After a failed load the same
  // kind of store opens without it, hence the warning about progress in the message.
  if (saveProblem.empty()) return std::make_unique<Engine::BrowserPrefStore>(file, log, &Engine::Page::PersistSaveFolder);
  log.Error(fmt::format("prefs: the browser's saved data could not be loaded ({}); progress lasts only while the "
                        "page is open",
                        saveProblem));
  return std::make_unique<Engine::BrowserPrefStore>(file, log);
}

void StartGame(const WebArguments& args, const std::string& saveProblem) {
  const Engine::CommandLine& cl = args.game;
  Engine::RuntimeOptions options;
  options.seed = cl.seed;
  options.assetRoot = cl.assetRoot.empty() ? std::string(kAssetFolder) : cl.assetRoot;
  options.consoleLevel = cl.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning;
  // a test replays from a fixed date; a player's days are real
  options.wallClock = args.page.testHooks ? Engine::WallClockMode::Virtual : Engine::WallClockMode::Host;
  // Captured by value, so the factory does not depend on how long `args` and `saveProblem` live.
  options.prefsFactory = [cl, saveProblem](Engine::Log& log) { return OpenPrefs(cl, saveProblem, log); };
  auto runtime = std::make_unique<Engine::Runtime>(std::move(options));
  const std::string scene = cl.scene.empty() ? Sandbox::kGameSceneName : cl.scene;
  // A scene that fails to load is logged, but the host is started all the same.
  if (!runtime->LoadSceneNow(scene))
    runtime->GetLog().Error(fmt::format("The scene '{}' could not be loaded: the page shows an empty world", scene));
  // The runtime is moved away here and must not be touched after this call.
  Engine::PageHost::Start(std::move(runtime), args.page);
}

}  // namespace

int main(int argc, char** argv) {
  auto args = ParseArguments(argc, argv);
  if (args.game.help) {
    std::fputs(Engine::CommandLine::Usage("orecrew").c_str(), stdout);
    std::puts("  --test-hooks       (browser) frames run only when a test steps them; test functions answer");
    return 0;
  }
  if (!args.game.errors.empty()) {
    for (const auto& e : args.game.errors) std::fprintf(stderr, "orecrew: %s\n", e.c_str());
    return 2;
  }
  Core::RegisterCoreTypes();
  Sandbox::RegisterSandboxTypes();
  // Captures nothing, so it can be copied into the load callback and used after main() has
  // returned.
  const auto start = [](const WebArguments& with, const std::string& saveProblem) {
    Engine::Guarded("Starting the game in the page", [&] { StartGame(with, saveProblem); });
  };
  // With preferences in memory there is no saved data to wait for, so the game starts at once.
  if (args.game.memoryPrefs) {
    start(args, {});
    return 0;
  }
  // the first frame must see the saved records, so the game starts once they are loaded
  Engine::Page::LoadSaveFolder(kSaveFolder, [args, start](bool ok, std::string problem) {
    // A failed load still starts the game and only hands the reason on.
    start(args, ok ? std::string() : problem);
  });
  return 0;
}

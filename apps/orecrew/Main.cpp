// The game executable: parses the command line, sets up the runtime, loads the first scene
// and runs the game in a window, offscreen for a screenshot, or headless.
#include <fmt/format.h>

#include <cstdio>

#include "apps/bot/BotRun.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/assets/AssetLint.h"
#include "engine/platform/CommandLine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/window/ScreenshotRun.h"
#include "engine/platform/window/SdlAudioOutput.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowLoop.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/storage/SqlitePrefStore.h"
#include "game/config/DataCheck.h"
#include "game/core/CoreTypes.h"

namespace {

enum class Mode { Window, Screenshot, Headless };

std::unique_ptr<Engine::PrefStore> OpenPrefs(const Engine::CommandLine& cl, Engine::Log& log) {
  // screenshots replay from a fresh start unless a saved game is named
  if (cl.memoryPrefs || (!cl.screenshot.empty() && cl.prefsFile.empty())) return std::make_unique<Engine::MemoryPrefStore>();
  const auto file = cl.prefsFile.empty() ? Engine::SqlitePrefStore::DefaultFile("orecrew") : std::filesystem::path(cl.prefsFile);
  return std::make_unique<Engine::SqlitePrefStore>(file, log);
}

// The window or offscreen surface the mode draws on; nothing for headless runs, or (with
// the reason in `why`) when it cannot be made.
std::unique_ptr<Engine::Window> OpenSurface(const Engine::CommandLine& cl, Mode mode, std::string& why) {
  Engine::WindowOptions options;
  options.size = {static_cast<float>(cl.width), static_cast<float>(cl.height)};
  if (mode == Mode::Screenshot) {
    options.offscreen = true;
    if (cl.width == 0) options.size = {720, 1280};
  }
  return mode == Mode::Headless ? nullptr : Engine::Window::Open(options, why);
}

int RunHeadlessPlaythrough(Engine::Runtime& runtime, const Engine::CommandLine& cl) {
  Engine::HeadlessOptions headless;
  headless.seconds = cl.seconds;
  auto summary = Engine::RunHeadless(runtime, headless);
  runtime.PostAppEvent(Engine::AppEvent::Quit);
  runtime.RunFrame(0);
  std::puts(Engine::SummaryLine(summary).c_str());
  return 0;  // errors were logged and counted in the summary; the run itself finished
}

// The bot plays the levels asked for; the cap leaves each level its time and the transitions around it.
int RunBotPlaythrough(Engine::Runtime& runtime, const Engine::CommandLine& cl) {
  if (cl.bot != "greedy") {
    std::fprintf(stderr, "orecrew: unknown bot '%s' (there is: greedy)\n", cl.bot.c_str());
    return 2;
  }
  Bot::BotOptions options;
  options.levels = cl.levels;
  if (cl.tapsPerSecond > 0) {
    options.lateTapsPerSecond = cl.tapsPerSecond * options.lateTapsPerSecond / options.tapsPerSecond;
    options.tapsPerSecond = cl.tapsPerSecond;
  }
  const double cap = cl.secondsGiven ? cl.seconds : 600.0 * cl.levels;
  const auto result = Bot::RunBot(runtime, options, cap);
  runtime.PostAppEvent(Engine::AppEvent::Quit);
  runtime.RunFrame(0);
  std::fputs(result.report.Table().c_str(), stdout);
  std::puts(Engine::SummaryLine(result.summary).c_str());
  if (!cl.report.empty() && !Bot::WriteReport(runtime, result.report, cl.report)) return 1;
  if (!result.finished) {
    std::fprintf(stderr, "orecrew: the bot did not finish its %d level(s) in %.0f s of game time\n", cl.levels, cap);
    return 1;
  }
  return 0;
}

int RunDrawn(Engine::Window& surface, Engine::Runtime& runtime, Mode mode, const Engine::CommandLine& cl) {
  Engine::Renderer renderer(runtime);
  if (!renderer.Ok()) return 1;  // the renderer said why
  runtime.GetLog().Info(fmt::format("Drawing with {}", surface.ContextName()));
  if (mode == Mode::Screenshot) {
    Engine::ScreenshotOptions options;
    options.file = cl.screenshot;
    options.seconds = cl.seconds;
    const auto summary = Engine::RunScreenshot(surface, runtime, renderer, options);
    runtime.PostAppEvent(Engine::AppEvent::Quit);
    runtime.RunFrame(0);
    std::puts(Engine::ScreenshotSummaryLine(summary).c_str());
    return summary.written ? 0 : 1;
  }
  // a player hears the game; screenshots and headless runs stay silent
  Engine::Audio::Of(runtime).AttachOutput(std::make_unique<Engine::SdlAudioOutput>());
  Engine::WindowLoopOptions options;
  if (cl.secondsGiven) options.seconds = cl.seconds;
  Engine::WindowLoop loop(surface, runtime, renderer, options);
  std::puts(Engine::WindowSummaryLine(loop.Run()).c_str());
  return 0;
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

  const bool checking = cl.checkAssets || cl.checkData;
  Mode mode = !cl.screenshot.empty()                                       ? Mode::Screenshot
              : (checking || cl.headless || !cl.bot.empty() || !Engine::DisplayAvailable()) ? Mode::Headless
                                                                         : Mode::Window;
  std::string noSurface;
  auto surface = OpenSurface(cl, checking ? Mode::Headless : mode, noSurface);  // before the runtime, which it outlives

  Engine::RuntimeOptions options;
  options.seed = cl.seed;
  options.assetRoot = cl.assetRoot;
  options.consoleLevel = cl.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning;
  options.prefsFactory = [&cl](Engine::Log& log) { return OpenPrefs(cl, log); };
  if (mode == Mode::Window && surface) options.wallClock = Engine::WallClockMode::Host;  // a player's real days
  if (checking) options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  // nothing is drawn: meshes load without their drawing data (the asset check reads them whole)
  options.drawingData = checking || (mode != Mode::Headless && surface);
  Engine::Runtime runtime(std::move(options));
  if (cl.checkAssets) {
    const auto summary = Engine::AssetLint::CheckAll(runtime);
    std::printf("check-assets: %d files, %d problems, %d warnings\n", summary.files, summary.problems, summary.warnings);
    return summary.problems == 0 ? 0 : 1;
  }
  if (cl.checkData) return DataLoader::Runtime::RunDataCheck(runtime);
  if (mode == Mode::Screenshot && !surface) {
    runtime.GetLog().Error(fmt::format("No offscreen drawing surface for the screenshot: {}", noSurface));
    return 1;
  }
  if (mode == Mode::Window && !surface) {
    runtime.GetLog().Warning(fmt::format("No window: {}; running the headless playthrough", noSurface));
    mode = Mode::Headless;
  }
  if (!runtime.LoadSceneNow(cl.scene.empty() ? Sandbox::kGameSceneName : cl.scene)) return 1;
  if (!cl.bot.empty()) return RunBotPlaythrough(runtime, cl);
  return mode == Mode::Headless ? RunHeadlessPlaythrough(runtime, cl) : RunDrawn(*surface, runtime, mode, cl);
}

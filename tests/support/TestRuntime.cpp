// Test runtime set-up, frame stepping and unexpected-error checks.
#include "TestRuntime.h"

#include <fstream>
#include <random>

#include "engine/core/ProcessState.h"
#include "engine/platform/HeadlessLoop.h"
#include "game/core/CoreTypes.h"

namespace Testing {

std::filesystem::path FixtureAssets() { return std::filesystem::path(ORECREW_TEST_FIXTURES_ROOT) / "assets"; }

TestRuntime::TestRuntime(TestRuntimeOptions options) : _capture(std::make_shared<Engine::CaptureSink>()) {
  Core::RegisterCoreTypes();
  Engine::RuntimeOptions ro;
  ro.seed = options.seed;
  ro.assetRoot = options.assetRoot.empty() ? FixtureAssets() : options.assetRoot;
  ro.prefs = std::move(options.prefs);
  ro.consoleLog = false;
  _runtime = std::make_unique<Engine::Runtime>(std::move(ro));
  _runtime->GetLog().AddSink(_capture);
}

TestRuntime::~TestRuntime() { _runtime.reset(); }

void TestRuntime::Frames(int count) {
  for (int i = 0; i < count; ++i) _runtime->RunFrame(Engine::FixedFrameNanos(++_frame, 60));
  _runtime->GetLog().Flush();
}

void TestRuntime::Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

std::vector<std::string> TestRuntime::Errors() const {
  std::vector<std::string> out;
  for (const auto& line : _capture->Expanded())
    if (line.level == Engine::LogLevel::Error) out.push_back(line.text);
  return out;
}

void RuntimeTest::SetUp() { game = std::make_unique<TestRuntime>(); }

void RuntimeTest::ExpectError(const std::string& part, int count) { _expected.emplace_back(part, count); }

void RuntimeTest::TearDown() {
  if (!game) return;  // the case ended its runtime itself
  CheckErrors();
  game.reset();
}

void RuntimeTest::Restart(TestRuntimeOptions options) {
  if (game) CheckErrors();
  game.reset();
  game = std::make_unique<TestRuntime>(std::move(options));
}

void RuntimeTest::CheckErrors() {
  game->Rt().GetLog().Flush();
  auto errors = game->Errors();
  for (auto& [part, count] : _expected) {
    int found = 0;
    for (auto it = errors.begin(); it != errors.end();) {
      if (found < count && it->find(part) != std::string::npos) {
        ++found;
        it = errors.erase(it);
      } else {
        ++it;
      }
    }
    EXPECT_EQ(found, count) << "expected error lines containing: " << part;
  }
  _expected.clear();
  for (const auto& e : errors) ADD_FAILURE() << "unexpected error line: " << e;
}

TempDir::TempDir() {
  std::random_device rd;
  _path = std::filesystem::temp_directory_path() / ("orecrew-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  const auto file = _path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Testing

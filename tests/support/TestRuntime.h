// A runtime for tests: quiet console, a capture of every log line, fixture assets, and
// frame stepping at the headless rate.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace Testing {

struct TestRuntimeOptions {
  uint64_t seed = 1;
  std::filesystem::path assetRoot;  // empty: tests/fixtures/assets
  std::unique_ptr<Engine::PrefStore> prefs;

  static TestRuntimeOptions WithAssets(std::filesystem::path root) {
    TestRuntimeOptions o;
    o.assetRoot = std::move(root);
    return o;
  }
  static TestRuntimeOptions WithSeed(uint64_t seed) {
    TestRuntimeOptions o;
    o.seed = seed;
    return o;
  }
};

class TestRuntime {
 public:
  explicit TestRuntime(TestRuntimeOptions options = {});
  ~TestRuntime();

  Engine::Runtime& Rt() { return *_runtime; }
  Engine::Runtime* operator->() { return _runtime.get(); }
  Engine::CaptureSink& Log() { return *_capture; }

  // Runs frames at 60 per second (the frame times add up to exact seconds).
  void Frames(int count);
  void Seconds(double seconds);
  // The error lines logged so far.
  std::vector<std::string> Errors() const;

 private:
  std::shared_ptr<Engine::CaptureSink> _capture;
  std::unique_ptr<Engine::Runtime> _runtime;
  uint64_t _frame = 0;
};

// A test whose runtime is made fresh for every case and fails the case on any error line
// it did not claim with ExpectError.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Claims `count` error lines containing `part`.
  void ExpectError(const std::string& part, int count = 1);
  // Checks the running game's error lines against the claims so far, then starts a new game.
  void Restart(TestRuntimeOptions options);

  std::unique_ptr<TestRuntime> game;
  Engine::Runtime& Rt() { return game->Rt(); }

 private:
  void CheckErrors();
  std::vector<std::pair<std::string, int>> _expected;
};

std::filesystem::path FixtureAssets();
// A fresh empty folder under the temp directory, removed by the returned guard.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return _path; }
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path _path;
};

}  // namespace Testing

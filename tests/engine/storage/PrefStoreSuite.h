// The shared preference store suite: every back end runs the same cases through this
// fixture, each test in its own temp folder with a captured log.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"

namespace Engine {

// A unique folder under the system temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    std::error_code error;
    do {
      _path = std::filesystem::temp_directory_path() / fmt::format("orecrew-prefs-{:08x}{:08x}", random(), random());
    } while (!std::filesystem::create_directory(_path, error) && !error);
    if (error) ADD_FAILURE() << "could not create " << _path << ": " << error.message();
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// One back end under test. Reopen() must really close and open again where the values live,
// so only what reached storage survives; a back end without storage keeps its object.
class PrefStoreBackEnd {
 public:
  virtual ~PrefStoreBackEnd() = default;
  virtual PrefStore& Store() = 0;
  virtual void Reopen() = 0;
};

struct PrefStoreBackEndCase {
  std::string name;
  std::function<std::unique_ptr<PrefStoreBackEnd>(const std::filesystem::path& folder, Log& log)> make;
};

// Test names and failure messages show the back end's name.
inline void PrintTo(const PrefStoreBackEndCase& backEnd, std::ostream* out) { *out << backEnd.name; }

class PrefStoreSuite : public ::testing::TestWithParam<PrefStoreBackEndCase> {
 protected:
  void SetUp() override {
    log.AddSink(sink);
    backEnd = GetParam().make(folder.Path(), log);
  }
  // Ordinary use must not log a single error.
  void TearDown() override {
    backEnd.reset();
    log.Flush();
    EXPECT_EQ(sink->Count(LogLevel::Error), 0) << (sink->lines.empty() ? "" : sink->lines.back().text);
  }

  PrefStore& Store() { return backEnd->Store(); }
  void Reopen() { backEnd->Reopen(); }

  TempFolder folder;
  Log log;
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
  std::unique_ptr<PrefStoreBackEnd> backEnd;
};

inline std::string BackEndName(const ::testing::TestParamInfo<PrefStoreBackEndCase>& info) { return info.param.name; }

}  // namespace Engine

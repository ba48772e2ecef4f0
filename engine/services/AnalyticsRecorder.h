// Analytics stand-ins that write one JSON object per call, one per line: to a file in the
// per-user data folder (a setting) or to a capture that tests read. Line shapes:
//   {"service":"event","type":"event","frame":12,"name":"level_start","params":{"level":3}}
//   {"service":"event","type":"user_property","frame":12,"name":"total_tap_level","value":"41"}
//   {"service":"design","type":"start","frame":0}
//   {"service":"design","type":"design_event","frame":12,"name":"level_win","value":2.0,"fields":{"time":61.5}}
//   {"service":"design","type":"ad_revenue","frame":12,"format":"rewarded","unit":"..","placement":"","network":"..","value":0.01}
// Whole numbers are written without a point and reals always with one, so the type survives.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"

namespace Engine {

// Where recorded lines go.
class AnalyticsLines {
 public:
  virtual ~AnalyticsLines() = default;
  virtual void Write(const std::string& line) = 0;
};

// Appends lines to a file, flushed line by line; a file that cannot be written is one error line.
class AnalyticsFile final : public AnalyticsLines {
 public:
  explicit AnalyticsFile(std::filesystem::path file);
  void Write(const std::string& line) override;
  const std::filesystem::path& File() const { return _file; }

  // <per-user data folder>/<app>/<name>: $XDG_DATA_HOME, else ~/.local/share, else the working folder.
  static std::filesystem::path DefaultFile(std::string_view app, std::string_view name);

 private:
  std::filesystem::path _file;
  std::ofstream _out;
  bool _failed = false;
};

class AnalyticsCapture final : public AnalyticsLines {
 public:
  void Write(const std::string& line) override { lines.push_back(line); }
  std::vector<nlohmann::json> Parsed() const;
  std::vector<std::string> lines;
};

class EventAnalyticsRecorder final : public EventAnalyticsService {
 public:
  explicit EventAnalyticsRecorder(std::shared_ptr<AnalyticsLines> lines) : _lines(std::move(lines)) {}
  void Event(std::string_view name, std::span<const AnalyticsParam> params) override;
  void UserProperty(std::string_view name, std::string_view value) override;

 private:
  std::shared_ptr<AnalyticsLines> _lines;
};

class DesignAnalyticsRecorder final : public DesignAnalyticsService {
 public:
  explicit DesignAnalyticsRecorder(std::shared_ptr<AnalyticsLines> lines) : _lines(std::move(lines)) {}
  void Start() override;
  void DesignEvent(std::string_view name, float value, std::span<const AnalyticsParam> fields) override;
  void AdRevenuePaid(const AdRevenue& revenue) override;

 private:
  std::shared_ptr<AnalyticsLines> _lines;
};

}  // namespace Engine

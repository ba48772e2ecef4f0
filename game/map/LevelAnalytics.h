// Where the level's reports go: the event service (named events with typed parameters, user
// properties) and the design-event service, once handed in; every report is also a trace line
// ("analytics", "analytics-property", "analytics-design" with the name), so a run without
// services still shows what it reported.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Analytics.h"

// The event names the level reports.
struct EventAnalytics {
  static constexpr std::string_view LEVEL_START = "level_start";
  static constexpr std::string_view LEVEL_WIN = "level_win";
  static constexpr std::string_view LEVEL_LOSE = "level_lose";
  static constexpr std::string_view LEVEL_QUIT = "level_quit";
};

class LevelAnalytics {
 public:
  void SetServices(std::shared_ptr<Engine::EventAnalyticsService> events,
                   std::shared_ptr<Engine::DesignAnalyticsService> design);

  void Event(std::string_view name, const std::vector<Engine::AnalyticsParam>& params);
  void UserProperty(std::string_view name, std::string_view value);
  void DesignEvent(std::string_view name, float value, const std::vector<Engine::AnalyticsParam>& fields = {});

 private:
  std::shared_ptr<Engine::EventAnalyticsService> _events;
  std::shared_ptr<Engine::DesignAnalyticsService> _design;
};

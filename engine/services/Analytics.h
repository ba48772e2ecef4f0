// The two analytics services as the game sees them: an event service (named events with
// typed parameters, user properties) and a design-event service (design events with a value
// and custom fields, advertising revenue). Live services are later adapters; the recorders
// in AnalyticsRecorder.h stand in for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/AdProvider.h"

namespace Engine {

// A parameter or custom field: a whole number or a real, kept apart so each is sent as its type.
struct AnalyticsParam {
  std::string name;
  std::variant<int64_t, double> value;
};

class EventAnalyticsService {
 public:
  virtual ~EventAnalyticsService() = default;
  virtual void Event(std::string_view name, std::span<const AnalyticsParam> params) = 0;
  virtual void UserProperty(std::string_view name, std::string_view value) = 0;
};

class DesignAnalyticsService {
 public:
  virtual ~DesignAnalyticsService() = default;
  virtual void Start() = 0;
  virtual void DesignEvent(std::string_view name, float value, std::span<const AnalyticsParam> fields) = 0;
  virtual void AdRevenuePaid(const AdRevenue& revenue) = 0;
};

}  // namespace Engine

// The services when there are some, and a trace line per report always.
#include "game/map/LevelAnalytics.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeAccess.h"

namespace {
// The runtime is looked up anew for each report. When there is none, the line is dropped without
// an error, so reports can be made before the engine runs.
void Trace(std::string_view kind, std::string_view name) {
  if (Engine::Runtime* rt = Engine::CurrentRuntime()) rt->GetTrace().Record(kind, name);
}
}  // namespace

// Either pointer may be null, since each is tested on its own before use. A second call replaces
// both services, so passing null for one switches it off.
void LevelAnalytics::SetServices(std::shared_ptr<Engine::EventAnalyticsService> events,
                                 std::shared_ptr<Engine::DesignAnalyticsService> design) {
  _events = std::move(events);
  _design = std::move(design);
}

void LevelAnalytics::Event(std::string_view name, const std::vector<Engine::AnalyticsParam>& params) {
  Trace("analytics", name);
  if (_events) _events->Event(name, params);
}

void LevelAnalytics::UserProperty(std::string_view name, std::string_view value) {
  Trace("analytics-property", name);
  if (_events) _events->UserProperty(name, value);
}

// Goes to the design service only; with just an event service set, the report ends as its trace
// line.
void LevelAnalytics::DesignEvent(std::string_view name, float value, const std::vector<Engine::AnalyticsParam>& fields) {
  Trace("analytics-design", name);
  if (_design) _design->DesignEvent(name, value, fields);
}

// JSON-lines analytics: lines built in a fixed member order, written to a file or a capture.
#include "engine/services/AnalyticsRecorder.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/platform/UserData.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

using Line = nlohmann::ordered_json;

// Builds each analytics call as an ordered JSON object and passes it as one line of text to the
// sink that the recorder shares. Begin writes the common head, the recorder adds its own members,
// and Send writes the result. A number that is not finite makes the recorder drop the whole line
// before Send. Sinks either append to a file or keep the lines in memory.
Line Begin(std::string_view service, std::string_view type) {
  Line line;
  line["service"] = service;
  line["type"] = type;
  // Without a current runtime the line simply has no frame member.
  if (Runtime* rt = CurrentRuntime()) line["frame"] = rt->GetClock().Frame();
  return line;
}

// A float as the shortest decimal that reads back to it ("0.1", not 0.10000000149011612).
double Decimal(float value) { return ParseReal(fmt::format("{}", value)).value_or(static_cast<double>(value)); }

// JSON has no notation for NaN or infinity, so such values are reported here and the caller gives
// up the line.
bool Finite(std::string_view what, std::string_view name, double value) {
  if (std::isfinite(value)) return true;
  CurrentLog().Error(fmt::format("Analytics: {} '{}' has a value that is not a finite number; not recorded", what, name));
  return false;
}

// Returns false at the first real that is not finite, before the member is added, and the caller
// must then not send the line. If two parameters share a name, the later value replaces the
// earlier one.
bool AddParams(Line& into, const char* member, std::string_view what, std::string_view name,
               std::span<const AnalyticsParam> params) {
  Line object = Line::object();
  for (const auto& p : params) {
    if (const auto* whole = std::get_if<int64_t>(&p.value)) {
      object[p.name] = *whole;
    } else {
      const double real = std::get<double>(p.value);
      if (!Finite(what, name, real)) return false;
      object[p.name] = real;
    }
  }
  into[member] = std::move(object);
  return true;
}

void Send(const std::shared_ptr<AnalyticsLines>& lines, const Line& line) {
  // A recorder given no sink discards its lines silently.
  if (lines) lines->Write(line.dump());
}

}  // namespace

// ---------------------------------------------------------------- sinks

AnalyticsFile::AnalyticsFile(std::filesystem::path file) : _file(std::move(file)) {}

void AnalyticsFile::Write(const std::string& line) {
  // The first failure to open is final, which keeps the log to one error instead of one per event.
  if (_failed) return;
  // The file is opened at the first line, so a sink that is never written to creates neither file
  // nor folder. Append mode keeps the lines of earlier runs.
  if (!_out.is_open()) {
    std::error_code ec;
    // The error code only stops an exception; if the folder is missing, the open below fails and
    // reports it.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    _out.open(_file, std::ios::binary | std::ios::app);
    if (!_out) {
      _failed = true;
      CurrentLog().Error(fmt::format("Analytics: cannot write {}; nothing more is recorded there", _file.string()));
      return;
    }
  }
  _out << line << '\n';
  _out.flush();
}

std::filesystem::path AnalyticsFile::DefaultFile(std::string_view app, std::string_view name) {
  return UserDataFile(app, name);
}

std::vector<nlohmann::json> AnalyticsCapture::Parsed() const {
  std::vector<nlohmann::json> out;
  // Parsing without exceptions turns a malformed line into a discarded value, so the results keep
  // the same indexes as lines.
  for (const auto& line : lines) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

// ---------------------------------------------------------------- recorders

void EventAnalyticsRecorder::Event(std::string_view name, std::span<const AnalyticsParam> params) {
  Line line = Begin("event", "event");
  line["name"] = name;
  if (AddParams(line, "params", "event", name, params)) Send(_lines, line);
}

void EventAnalyticsRecorder::UserProperty(std::string_view name, std::string_view value) {
  Line line = Begin("event", "user_property");
  line["name"] = name;
  line["value"] = value;
  Send(_lines, line);
}

void DesignAnalyticsRecorder::Start() { Send(_lines, Begin("design", "start")); }

void DesignAnalyticsRecorder::DesignEvent(std::string_view name, float value, std::span<const AnalyticsParam> fields) {
  Line line = Begin("design", "design_event");
  line["name"] = name;
  if (!Finite("design event", name, value)) return;
  // Widening the float directly would expose its rounding error, so it goes through its decimal
  // text. The result is a double, so a value of 2 is written as 2.0.
  line["value"] = Decimal(value);
  if (AddParams(line, "fields", "design event", name, fields)) Send(_lines, line);
}

void DesignAnalyticsRecorder::AdRevenuePaid(const AdRevenue& revenue) {
  Line line = Begin("design", "ad_revenue");
  line["format"] = AdFormatName(revenue.format);
  line["unit"] = revenue.unit;
  line["placement"] = revenue.placement;
  line["network"] = revenue.network;
  if (!Finite("ad revenue of", revenue.unit, revenue.value)) return;
  // This value is a double from the start and needs no detour through Decimal.
  line["value"] = revenue.value;
  Send(_lines, line);
}

}  // namespace Engine

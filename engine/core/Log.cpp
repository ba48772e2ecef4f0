// Log: collapsing of repeated lines and the standard sinks.
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "engine/runtime/RuntimeAccess.h"

namespace Engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

void ConsoleSink::Write(const LogLine& line) {
  if (line.level < _minimum) return;
  std::fputs(fmt::format("[{}] {}\n", LogLevelName(line.level), line.text).c_str(), stderr);
}

std::vector<LogLine> CaptureSink::Expanded() const {
  std::vector<LogLine> out;
  for (const auto& line : lines) {
    // Turns a repeat note back into the lines it stands for: a line and a note of 3 give four
    // equal lines. A note with nothing before it is kept as it is.
    if (line.repeatsOfPrevious > 0 && !out.empty()) {
      // Copied because the insert may reallocate `out` and leave a reference dangling.
      const LogLine previous = out.back();
      out.insert(out.end(), line.repeatsOfPrevious, previous);
    } else {
      out.push_back(line);
    }
  }
  return out;
}

// Counts lines as captured, so a repeat note adds one at its message's level, whatever number it
// carries.
int CaptureSink::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

int CaptureSink::CountContaining(std::string_view part, LogLevel level) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(part) != std::string::npos;
  }));
}

bool CaptureSink::Contains(std::string_view part) const {
  return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

std::vector<LogLine> CaptureSink::Of(LogLevel level) const {
  std::vector<LogLine> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [&](const LogLine& l) { return l.level == level; });
  return out;
}

Log::Log() = default;

Log::~Log() { Flush(); }

void Log::Write(LogLevel level, std::string_view text) {
  // Counted before collapsing, so repeats are included in the totals.
  ++_counts[static_cast<int>(level)];
  if (_hasLast && _last.level == level && _last.text == text) {
    ++_repeats;
    return;
  }
  // The note goes out first, right after the message it counts.
  EndRepeats();
  _last.level = level;
  _last.text.assign(text);
  _hasLast = true;
  Emit(_last);
}

void Log::ErrorOnce(std::string_view key, std::string_view text) {
  // Both Once methods share one key set, so a key used for an error also silences a later warning.
  if (_onceKeys.emplace(key).second) Error(text);
}

void Log::WarningOnce(std::string_view key, std::string_view text) {
  if (_onceKeys.emplace(key).second) Warning(text);
}

// _last stays set, so the same message written after a flush still counts as a repeat.
void Log::Flush() { EndRepeats(); }

void Log::EndRepeats() {
  if (_repeats == 0) return;
  LogLine note{_last.level, fmt::format("last message repeated {} times", _repeats), _repeats};
  // Cleared before emitting, so a sink that logs during Emit cannot send the note again.
  _repeats = 0;
  Emit(note);
}

void Log::Emit(const LogLine& line) {
  for (auto& sink : _sinks) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) { _sinks.push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  // Flushed first so the departing sink still gets the pending note.
  Flush();
  _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

void Log::ClearSinks() {
  Flush();
  _sinks.clear();
}

Log& CurrentLog() {
  if (Log* log = CurrentRuntimeLog()) return *log;
  static Log processLog;
  // A static initialiser runs once, so the console is attached a single time however often this is
  // called.
  static const bool withConsole = (processLog.AddSink(std::make_shared<ConsoleSink>()), true);
  (void)withConsole;
  return processLog;
}

}  // namespace Engine

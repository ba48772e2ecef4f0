// The engine's log: error / warning / info lines to sinks, with identical consecutive
// lines collapsed into the first plus a "repeated N times" line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

enum class LogLevel : uint8_t { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  // Set on a "last message repeated N times" line: N, the copies of the line before it.
  uint64_t repeatsOfPrevious = 0;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// Writes "[error] text" lines to standard error.
class ConsoleSink final : public LogSink {
 public:
  explicit ConsoleSink(LogLevel minimum = LogLevel::Info) : _minimum(minimum) {}
  void Write(const LogLine& line) override;

 private:
  LogLevel _minimum;
};

// Keeps every line it is given; tests read and assert on it.
class CaptureSink final : public LogSink {
 public:
  void Write(const LogLine& line) override { lines.push_back(line); }
  // Every line as written, a collapsed run of repeats counted once per copy.
  std::vector<LogLine> Expanded() const;
  int Count(LogLevel level) const;
  int CountContaining(std::string_view part, LogLevel level = LogLevel::Error) const;
  bool Contains(std::string_view part) const;
  std::vector<LogLine> Of(LogLevel level) const;
  void Clear() { lines.clear(); }

  std::vector<LogLine> lines;
};

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Logs the text only the first time this key is seen (a missing file, a missing key).
  void ErrorOnce(std::string_view key, std::string_view text);
  void WarningOnce(std::string_view key, std::string_view text);

  // Ends a pending run of repeated lines so sinks see its "repeated" line now.
  void Flush();

  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);
  void ClearSinks();

  // Lines written at this level, repeats included.
  uint64_t Count(LogLevel level) const { return _counts[static_cast<int>(level)]; }

 private:
  void Emit(const LogLine& line);
  void EndRepeats();

  std::vector<std::shared_ptr<LogSink>> _sinks;
  LogLine _last;
  bool _hasLast = false;
  uint64_t _repeats = 0;
  uint64_t _counts[3] = {0, 0, 0};
  std::unordered_set<std::string> _onceKeys;
};

// The log of the running game, or a process log on standard error when none runs.
Log& CurrentLog();

}  // namespace Engine

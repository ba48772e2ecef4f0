// The event trace of a run: every event that must replay identically (topics, sounds,
// saves, scene switches) goes in, and its running hash tells two runs apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Trace {
 public:
  void Record(std::string_view kind, std::string_view detail);
  uint64_t Hash() const { return _hash; }
  uint64_t Count() const { return _count; }
  // Keeps the last lines for tests and failure reports (0 keeps none).
  void KeepLines(size_t count) { _keep = count; }
  const std::vector<std::string>& Lines() const { return _lines; }
  void Clear();

 private:
  void Mix(std::string_view bytes);

  uint64_t _hash = 0xcbf29ce484222325ULL;  // FNV-1a 64
  uint64_t _count = 0;
  size_t _keep = 0;
  std::vector<std::string> _lines;
};

}  // namespace Engine

// When the stand-in services answer. A stand-in (the ad simulator, the file-backed remote
// values) schedules each answer some real seconds ahead; in the platform pass (1) of the first
// later frame at or past that time the answer is posted to the main queue, so it runs in that
// frame's routine pass (6), like a real SDK's callback, and never inside the call that asked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace Engine {

class Runtime;

class ServiceTimeline final : public EngineSystem {
 public:
  static ServiceTimeline& Of(Runtime& runtime);

  // Runs `work` on the main thread after `realSeconds` (0: the next frame) unless `owner` is gone by then.
  void After(double realSeconds, std::weak_ptr<const void> owner, std::function<void()> work);
  size_t Pending() const { return _entries.size(); }

  void OnPlatform(Runtime& runtime) override;

 private:
  struct Entry {
    int64_t due;       // real nanoseconds
    uint64_t frame;    // the frame it was scheduled in
    uint64_t order;
    std::weak_ptr<const void> owner;
    std::function<void()> work;
  };
  std::vector<Entry> _entries;
  uint64_t _nextOrder = 0;
};

}  // namespace Engine

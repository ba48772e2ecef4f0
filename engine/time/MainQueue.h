// The main-thread queue: work posted from any thread (service callbacks, finished
// background tasks) runs on the main thread, inside the frame's routine pass.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainQueue {
 public:
  // Thread-safe.
  void Post(std::function<void()> work);
  // Runs what was posted before the call; work posted meanwhile waits for the next drain.
  void Drain();
  size_t Pending() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queue;
};

}  // namespace Engine

// Main-thread queue: a locked swap, then guarded calls outside the lock.
#include "engine/time/MainQueue.h"

#include "engine/core/Failure.h"

namespace Engine {

void MainQueue::Post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(_mutex);
  _queue.push_back(std::move(work));
}

void MainQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    batch.swap(_queue);
  }
  for (auto& work : batch) {
    if (work) Guarded("work posted to the main thread", work);
  }
}

size_t MainQueue::Pending() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _queue.size();
}

}  // namespace Engine

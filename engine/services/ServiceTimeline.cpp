// Service answers: kept in due order, posted to the main queue when their time has come.
#include "engine/services/ServiceTimeline.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

ServiceTimeline& ServiceTimeline::Of(Runtime& runtime) { return SystemOf<ServiceTimeline>(runtime); }

void ServiceTimeline::After(double realSeconds, std::weak_ptr<const void> owner, std::function<void()> work) {
  const Clock& clock = Rt().GetClock();
  const int64_t due = clock.RealNanos() + (realSeconds > 0 ? SecondsToNanos(realSeconds) : 0);
  Entry entry{due, clock.Frame(), _nextOrder++, std::move(owner), std::move(work)};
  auto at = std::upper_bound(_entries.begin(), _entries.end(), entry, [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  _entries.insert(at, std::move(entry));
}

void ServiceTimeline::OnPlatform(Runtime& runtime) {
  const Clock& clock = runtime.GetClock();
  // an answer scheduled in this frame (an earlier system's platform pass) waits for the next one
  std::vector<Entry> keep, ready;
  for (auto& entry : _entries)
    (entry.due <= clock.RealNanos() && entry.frame < clock.Frame() ? ready : keep).push_back(std::move(entry));
  _entries = std::move(keep);
  for (auto& entry : ready) {
    if (entry.owner.expired()) continue;
    runtime.GetMainQueue().Post([owner = std::move(entry.owner), work = std::move(entry.work)] {
      if (!owner.expired()) work();
    });
  }
}

}  // namespace Engine

// The effects pass: advance emitters by exact frame nanoseconds, then fire arrivals.
#include "engine/fx/Effects.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace Engine {

Effects& Effects::Of(Runtime& runtime) { return SystemOf<Effects>(runtime); }

void Effects::Add(FxEmitter& emitter) {
  if (_lastRealNanos < 0) _lastRealNanos = emitter.Rt().GetClock().RealNanos();
  _emitters.emplace_back(&emitter);
}

void Effects::OnMotion(Runtime& runtime, float) {
  const Clock& clock = runtime.GetClock();
  const int64_t realNanos = _lastRealNanos < 0 ? 0 : clock.RealNanos() - _lastRealNanos;
  _lastRealNanos = clock.RealNanos();
  std::erase_if(_emitters, [](const Ref<FxEmitter>& e) { return !e; });
  // emitters added by arrival handlers join next frame
  const size_t count = _emitters.size();
  for (size_t i = 0; i < count; ++i) {
    if (FxEmitter* e = _emitters[i].Get()) e->Advance(clock.DtNanos(), realNanos, _due);
  }
  std::vector<FxEmitter::Arrival> due;
  due.swap(_due);
  for (auto& arrival : due) {
    if (FxEmitter* e = arrival.emitter.Get()) e->arrived.Emit(arrival.index);
  }
}

}  // namespace Engine

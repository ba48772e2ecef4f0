// TimePool: one countdown routine, started at the first sleep, that re-checks every
// time-out until the carried object has slept long enough.
#include "game/core/TimePool.h"

#include "engine/runtime/Runtime.h"

namespace PoolingObject::Runtime {

namespace {
// readings are nanosecond counts turned into seconds; equal spans may differ by rounding
constexpr double kClockSlack = 1e-6;
}  // namespace

double TimePool::Now() const { return Rt().GetClock().RealTime(); }

void TimePool::Active() { timeDeActive = Now(); }

void TimePool::DeActive(float newTimeOut) {
  timeDeActive = Now();
  timeOut = newTimeOut;
  if (isStartTimeDown) return;
  isStartTimeDown = true;
  Start(TimeDown());
}

bool TimePool::PooledObjectIsOn() const {
  if (_pooledObject.Expired()) return false;  // the object went on its own; only the container is left
  const Engine::Node& watched = _pooledObject ? *_pooledObject : GetNode();
  return watched.OnSelf();
}

Engine::Routine TimePool::TimeDown() {
  for (;;) {
    co_await Engine::WaitGameSeconds{timeOut};
    const bool sleptLongEnough = Now() - timeDeActive + kClockSlack >= timeOut;
    if (sleptLongEnough && !PooledObjectIsOn()) {
      GetNode().Discard();
      co_return;
    }
  }
}

}  // namespace PoolingObject::Runtime

// Per frame: add game time, update, then check the target (the listener may restart timing).
#include "game/flow/TimeCondition.h"

#include <utility>

void TimeCondition::ReStartTiming(float timingTarget) {
  timeCurrent = 0;
  timeTarget = timingTarget;
  isStartTiming = true;
}

void TimeCondition::OnAddListener(std::function<void()> timingCompleted) { onCompleted = std::move(timingCompleted); }

void TimeCondition::OnFrame(float dt) {
  if (!isStartTiming) return;
  timeCurrent += dt;
  UpdateTiming();
  if (timeCurrent < timeTarget) return;
  isStartTiming = false;
  if (onCompleted) onCompleted();
}

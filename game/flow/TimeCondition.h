// A simple countdown component: from ReStartTiming it adds each frame's game time and, once the
// target is reached, stops and calls its one listener (weapon items, toasts, the soldier cage).
#pragma once

#include <functional>

#include "engine/scene/Attachment.h"

class TimeCondition : public Engine::Attachment {
 public:
  TimeCondition() { Wants(Engine::TickFrame); }

  std::function<void()> onCompleted;
  float timeTarget = 0;
  float timeCurrent = 0;
  bool isStartTiming = false;

  // Starts timing from 0 towards timingTarget seconds.
  virtual void ReStartTiming(float timingTarget);
  // Stops timing; the time reached stays.
  void StopTiming() { isStartTiming = false; }
  // Replaces the listener.
  virtual void OnAddListener(std::function<void()> timingCompleted);
  // After each frame's time is added; nothing in the base.
  virtual void UpdateTiming() {}

 protected:
  void OnFrame(float dt) override;
};

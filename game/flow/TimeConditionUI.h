// A countdown that also drains a cover image: its fill shows the share of the time left.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/flow/TimeCondition.h"

class TimeConditionUI : public TimeCondition {
 public:
  Engine::Ref<Engine::UiImage> coverFiled;  // the first image below when not set
  ENGINE_FIELDS(coverFiled)

  // Also empties the cover.
  void OnAddListener(std::function<void()> timingCompleted) override;
  // The cover's fill: 1 - timeCurrent / timeTarget; a target of 0 or less is an empty cover.
  void UpdateTiming() override;

  Engine::UiImage* Cover();
};

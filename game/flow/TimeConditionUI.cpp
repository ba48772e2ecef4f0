// The cover is looked up below the component once; a target of 0 or less never divides.
#include "game/flow/TimeConditionUI.h"

#include <utility>

#include "engine/scene/Node.h"

Engine::UiImage* TimeConditionUI::Cover() {
  if (!coverFiled) coverFiled = GetNode().FindBelow<Engine::UiImage>(Engine::Inactive::Include);
  return coverFiled.Get();
}

void TimeConditionUI::OnAddListener(std::function<void()> timingCompleted) {
  TimeCondition::OnAddListener(std::move(timingCompleted));
  if (Engine::UiImage* cover = Cover()) cover->SetFill(0);
}

void TimeConditionUI::UpdateTiming() {
  Engine::UiImage* cover = Cover();
  if (!cover) return;
  cover->SetFill(timeTarget > 0 ? 1 - timeCurrent / timeTarget : 0);
}

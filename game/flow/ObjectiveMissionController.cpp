// Counts through a bus subscription on the objective's own topic, removed when the line goes.
#include "game/flow/ObjectiveMissionController.h"

#include <utility>

#include "engine/scene/Node.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"

namespace {
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}
}  // namespace

void ObjectiveMissionController::Initialize(const std::string& id, int target, std::function<void()> action) {
  // The old subscription is removed while objectiveId still names its topic. After the next
  // assignment that name is lost, and the line would go on counting the old resource.
  if (_subscribed) Bus().RemoveObserver(objectiveId, {this, &ObjectiveMissionController::UpdateProgression});
  objectiveId = id;
  updateAction = std::move(action);
  Bus().AddObserver(objectiveId, {this, &ObjectiveMissionController::UpdateProgression});
  _subscribed = true;
  amount = target;
  RefreshText();
}

void ObjectiveMissionController::RefreshText() {
  if (missionAmountText) missionAmountText->SetText(Utils::IntToString(count) + "/" + Utils::IntToString(amount));
}

void ObjectiveMissionController::UpdateProgression(const std::any&) {
  // A completed line stays subscribed until it is discarded or initialized again, so later
  // publications still arrive and are dropped here.
  if (isCompleted) return;
  ++count;
  // Each publication counts as one, whatever data it carries. With an amount of 50, the first 49
  // refresh the text up to "49/50" and the 50th goes on to the completed mark.
  if (count < amount) {
    RefreshText();
    return;
  }
  if (missionAmountText) missionAmountText->GetNode().SetOn(false);
  if (missionCompletedImage) missionCompletedImage->GetNode().SetOn(true);
  if (updateAction) updateAction();
  isCompleted = true;
}

// The bus holds a pointer to this line and would call into a destroyed object if the subscription
// stayed.
void ObjectiveMissionController::OnDiscarded() {
  if (_subscribed) Bus().RemoveObserver(objectiveId, {this, &ObjectiveMissionController::UpdateProgression});
}

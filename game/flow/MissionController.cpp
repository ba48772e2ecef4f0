// The objective line is spawned under the controller and named after its resource.
#include "game/flow/MissionController.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/flow/ObjectiveMissionController.h"

void MissionController::OnFirstFrame() {
  const MissionData mission(kFirstMissionId, kFirstMissionAmount);
  // Without a template the dictionary stays empty and totalObjectives stays 0.
  if (!_missionObject) {
    Rt().GetLog().Error("MissionController on '" + GetNode().Path() + "': no objective line template");
    return;
  }
  Engine::SpawnOptions options;
  options.parent = &GetNode();
  Engine::Node* line = Rt().Spawn(*_missionObject, options);
  if (!line) return;
  line->SetName(mission.ResourceId());
  if (auto* objective = line->Get<ObjectiveMissionController>()) {
    // The callback is stored in the line, so it holds a checked reference rather than a bare this
    // and does nothing once the controller is gone.
    objective->Initialize(mission.ResourceId(), mission.Amount(), [self = Engine::Ref<MissionController>(this)] {
      if (self) self->UpdateMissionCompleted();
    });
  } else {
    Rt().GetLog().Error("MissionController: the objective line '" + line->Path() + "' has no ObjectiveMissionController");
  }
  // The key is the resource id, so a second line for the same resource would replace this entry.
  objectiveMissionDict[mission.ResourceId()] = line;
  totalObjectives = 1;
}

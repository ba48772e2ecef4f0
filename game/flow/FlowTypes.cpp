// One registration call for the game flow's attachment classes.
#include "game/flow/FlowTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/Loading.h"
#include "game/flow/LoadingCover.h"
#include "game/flow/Mission.h"
#include "game/flow/ObjectiveMissionController.h"
#include "game/flow/TimeConditionUI.h"

// Ties each attachment class of the flow to the text name under which the registry knows it. Scene
// and template files refer to these names, so renaming one here means changing those files too,
// and a new flow class needs its own line before they can use it.
void RegisterFlowTypes(Engine::TypeRegistry& registry) {
  registry.Add<GameFlowController>("GameFlowController");
  registry.Add<UI::LevelTimerPresenter>("LevelTimerPresenter");
  registry.Add<UI::LevelTimer>("LevelTimer");
  registry.Add<LoadingPresenter>("LoadingPresenter");
  registry.Add<Loading>("Loading");
  registry.Add<LoadingCover>("LoadingCover");
  registry.Add<TimeCondition>("TimeCondition");
  registry.Add<TimeConditionUI>("TimeConditionUI");
  registry.Add<MissionController>("MissionController");
  registry.Add<Mission>("Mission");
  registry.Add<ObjectiveMissionController>("ObjectiveMissionController");
}

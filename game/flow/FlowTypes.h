// Registers the game flow's classes for scene and template files: "GameFlowController",
// "LevelTimerPresenter", "LevelTimer", "LoadingPresenter", "Loading", "LoadingCover",
// "TimeCondition", "TimeConditionUI", "MissionController", "Mission", "ObjectiveMissionController".
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterFlowTypes(Engine::TypeRegistry& registry);

// The mission display: one objective line per goal, made from the line template under the
// controller, and the count of goals completed.
#pragma once

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/flow/MissionData.h"

namespace Engine {
class Node;
}

class MissionController : public Quillfen::DesignPattern::SceneSingleton<MissionController> {
 public:
  static constexpr const char* kFirstMissionId = "Gold";
  static constexpr int kFirstMissionAmount = 50;

  Engine::Handle<Engine::TemplateAsset> _missionObject;  // the objective line, set in the scene
  ENGINE_FIELDS(_missionObject)

  std::map<std::string, Engine::Ref<Engine::Node>, std::less<>> objectiveMissionDict;
  int objectiveMissionCount = 0;
  int totalObjectives = 0;

  void UpdateMissionCompleted() { ++objectiveMissionCount; }

 protected:
  // Makes the level's one goal: 50 gold.
  void OnFirstFrame() override;
};

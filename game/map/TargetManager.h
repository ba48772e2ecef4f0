// The target registry. Each registering component announces its target once, when it first
// becomes active; the process-wide lists keep every announced target by kind, and the six
// miner columns hand the map's grid targets out to miners column by column.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Rng.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/map/DistanceType.h"
#include "game/map/InfoMinerRegisterTarget.h"
#include "game/map/TargetInfo.h"
#include "game/map/TargetObject.h"
#include "game/map/TargetType.h"

class TargetManager : public Engine::Attachment {
 public:
  static constexpr std::string_view FREE_COLUM = "#";
  static constexpr std::string_view COMPLETED_COLUM = "#Completed";
  static constexpr int COLUM_COUNT = 6;

  // Set on the template: the target this component announces.
  Engine::Ref<TargetObject> targetObject;
  ENGINE_FIELDS(targetObject)

  // ---- the process-wide registry (reset at the process reset and by ResetTarget) ----
  static int nextTarget;
  // kind (TargetType as int) -> the announced targets' scene objects, in announcement order
  static std::map<int, std::vector<Engine::Ref<Engine::Node>>> targets;
  // column number 0..5 -> the column
  static std::map<int, InfoMinerRegisterTarget> targetFlowColum;
  // the last choice of GetNextTarget
  static Engine::Ref<Engine::Node> _targetFinding;

  // The next grid target of the miner's column (claiming a free column first); a TargetInfo
  // without target when none is left, nothing is announced, or the miner has no identity.
  static TargetInfo GetNextTarget(DistanceType type, Engine::Node& miner);
  // The same, with the random source used by DistanceType::Random.
  static TargetInfo GetNextTarget(DistanceType type, Engine::Node& miner, Engine::Rng& random);
  // The first announced target of the kind that still exists and is active; nullptr if none.
  static Engine::Node* GetTargetByType(TargetType type);
  static TargetInfo GetNextTargetByType(TargetType type);
  // Some column is free.
  static bool CheckColumCanTakeDmg();
  // Claims the lowest free column for the miner; false when none is free.
  static bool CheckTargetActiveInHierarchy(Engine::Node& miner);
  // Frees the columns held by the miner.
  static void UnRegisterTarget(std::string_view idMiner);
  // Frees every column that is not completed (the mining phase ends).
  static void UnRegisterTargetFightBoss();
  // Frees every column.
  static void UnRegisterAllTarget();
  // The miner's columns become completed, then ColumCompleted.
  static void ColumTargetCompleted(std::string_view id);
  // Every column none of whose grid targets can still take damage becomes completed.
  static void ColumCompleted();
  // Forgets every announced target and every column.
  static void ResetTarget();

  // Appends the target's scene object to the list of its kind.
  static void Announce(TargetObject& target);

 protected:
  void OnCreated() override;
};

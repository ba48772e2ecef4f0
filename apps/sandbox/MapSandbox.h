// The map sandbox: a development scene's director that builds the saved level's map, stands
// its grid targets at rest as the fly-in leaves them, lets the camera advance after every
// break, and has the crew manager make the saved crew (or, in a scene without one, sends one
// scripted striker per miner column at the front block of its column). The map tests and
// benchmarks run it in the "MapSandbox" scene, where the map builder's level life is off.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

class GenerateMapController;

namespace Sandbox {

class MapSandbox : public Engine::Attachment {
 public:
  int strikers = 6;           // one per miner column
  float strikeInterval = 0.25f;
  float strikeDamage = 8;
  ENGINE_FIELDS(strikers, strikeInterval, strikeDamage)

  // What a run did.
  int builtBlocks = 0;
  int breaks = 0;
  bool cleared = false;
  int strikersDone = 0;

  void OnChangeMapState(const std::any& data);

  // Switches the builder's grid targets on at their resting height, where the fly-in leaves them.
  static void StandGridAtRest(GenerateMapController& builder);

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  bool BuildSavedMap();
  Engine::Routine Strike(Engine::Ref<Engine::Node> striker);

  std::vector<Engine::Ref<Engine::Node>> _strikers;
  bool _subscribed = false;
};

}  // namespace Sandbox

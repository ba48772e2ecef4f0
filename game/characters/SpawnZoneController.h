// One zone of the crew: an ordered row of slots, each holding at most one miner as its child
// (the active zone for miners at work, the spawn zone for idle ones), and its two halves for
// the run from the boss.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class SpawnZoneController : public Engine::Attachment {
 public:
  std::vector<Engine::Ref<Engine::Node>> spawnTransform;  // set in the scene, in order
  ENGINE_FIELDS(spawnTransform)

  // The first n / 2 slots (rounded down) and the rest, taken when the zone first runs.
  std::vector<Engine::Ref<Engine::Node>> left;
  std::vector<Engine::Ref<Engine::Node>> right;

  // The first slot without a child, or nullptr.
  Engine::Node* GetAvailablePosition() const;
  // (left, right); taken now when the zone has not run yet.
  std::pair<std::vector<Engine::Ref<Engine::Node>>, std::vector<Engine::Ref<Engine::Node>>> SplitZone();

 protected:
  void OnFirstFrame() override { Split(); }

 private:
  void Split();
  bool _split = false;
};

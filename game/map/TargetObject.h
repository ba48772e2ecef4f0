// A target: something miners and soldiers strike. A grid target holds a stack of blocks on
// one grid cell, hands hits to the lowest block that can take them, and lets the blocks above
// a broken one fall onto their new resting height.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/characters/ObjectStateManager.h"
#include "game/core/ITarget.h"
#include "game/map/ResourceStateManager.h"
#include "game/map/TargetType.h"

class TargetObject : public Engine::Attachment, public ITarget {
 public:
  // The fall of a block when the one beneath it breaks.
  static constexpr float DISTANCE = 1.0f;
  // Seconds of a fall, then the hop after landing (its height and seconds).
  static constexpr float kFallSeconds = 0.2f;
  static constexpr float kHopHeight = 0.1f;
  static constexpr float kHopSeconds = 0.2f;

  // Set on the template.
  TargetType type = TargetType::Hole;
  ENGINE_FIELDS(type)

  // The block (a node with a ResourceStateManager) becomes a child keeping its world
  // position, its take-damage callback a no-op, its break callback this target's; it goes on
  // top of the stack.
  void AddChild(Engine::Node& block);

  // Some block of the stack that is switched on can take damage.
  bool CanTakeDamage() const override;
  bool CanTake() const { return CanTakeDamage(); }
  // The lowest block that can take damage takes the hit, always with effects on.
  void TakeDamage(float dmg, bool play) override;
  // A hit record; nothing here (the boss target overrides it). Kinds that override only this
  // one add `using TargetObject::TakeDamage;`.
  virtual void TakeDamage(const std::any& targetInfo);

  // The unit working on this target, handed to every block of the stack; null lets go.
  void SetObjectStateManager(ObjectStateManager* supervisor);
  ObjectStateManager* GetSuperVisor() const { return _supervisor.Get(); }
  TargetType GetTypeObject() const { return type; }
  void SetTypeObject(TargetType newType) { type = newType; }

  // The stack, bottom first (destroyed blocks stay as empty handles).
  const std::vector<Engine::Ref<ResourceStateMachine::ResourceStateManager>>& TargetInChild() const {
    return _targetInChild;
  }
  // The local height block `index` of the stack rests at (or is falling to).
  float RestingHeight(int index) const;

 private:
  // Run by a block of the stack just before it is switched off.
  void OnBreakTarget(ResourceStateMachine::ResourceStateManager& block);
  // Animates the block's local y to its resting height, replacing a running fall or hop.
  void Fall(size_t index);

  std::vector<Engine::Ref<ResourceStateMachine::ResourceStateManager>> _targetInChild;
  std::vector<float> _restingHeights;  // per block of the stack
  std::vector<Engine::Tween> _falls;   // per block: its running fall or hop
  Engine::Ref<ObjectStateManager> _supervisor;
};

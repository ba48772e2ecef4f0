// A block of the map: its queue of damage states from the resource table, its damaged looks,
// the hit that runs through the states (drops, next look, surplus into the next state) and the
// break that tells its grid target, switches it off and announces the change of the map.
// Bombs and item blocks are kinds of it: they override the first-run set-up, Initialize,
// GetCurrentState, TakeDamage, AnimTakeDmg and CanTakeDamage.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshView.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/characters/ObjectStateManager.h"
#include "game/core/ITarget.h"
#include "game/map/IResourceState.h"
#include "game/map/ResourceStateEffects.h"

namespace ResourceStateMachine {

class ResourceStateManager : public Engine::Attachment, public ITarget {
 public:
  // Set on the template: look i is shown after state i ends; the state to start in.
  std::vector<Engine::Handle<Engine::Mesh>> meshes;
  int stateIndex = 0;
  ENGINE_FIELDS(meshes, stateIndex)

  // The states in table order.
  std::vector<std::unique_ptr<IResourceState>> stateQueue;

  // data: the list of state strings (std::vector<std::string>). Builds one ResourceState per
  // well-formed string, in order; a malformed one is logged with the resource id and skipped.
  virtual void Initialize(const std::any& data);
  int GetStateCount() const { return static_cast<int>(stateQueue.size()); }
  // The state at stateIndex; nullptr past the last state.
  virtual IResourceState* GetCurrentState() const;
  // The damage cut toward zero into the current state, then the hit animation, then the
  // take-damage callback. Callers check CanTakeDamage first; without a state it does nothing.
  void TakeDamage(float dmg, bool playEffect) override;
  // Scale 1.2 over 0.05 s (in-bounce), then back to 1 over 0.01 s.
  virtual void AnimTakeDmg(float dmg);
  // A current state with hit points above 0.
  bool CanTakeDamage() const override;

  void SetObjectStateManager(ObjectStateManager* supervisor) { objectDependence = supervisor; }
  ObjectStateManager* ObjectDependence() const { return objectDependence.Get(); }
  void SetEventStateManager(std::function<void()> takeDamageCallBack,
                            std::function<void(ResourceStateManager&)> breakTargetCallBack);

  const std::string& ResourceId() const { return resourceId; }
  int ResourceNextID() const { return _id; }
  void ResourceNextID(int id) { _id = id; }
  int StateIndex() const { return stateIndex; }

  // The end of the current state with the surplus damage: the next look and the surplus as a
  // new hit, or the break when the last state allowed by the looks (or the last state) ends.
  void NextResourceState(int damage);

  // The block's mesh component (on the block or below), looked up on first use; may be null.
  Engine::MeshView* MeshHolder();
  // The effect components on the block and below, found once.
  ResourceStateEffects& Effects();

 protected:
  // The first-run set-up: resourceId from the name, then Initialize with the resource table's
  // states for it. A missing row or no usable state: logged, and the block is switched off.
  void OnFirstFrame() override;

  // resourceId = the node's name up to its first '('.
  void ReadResourceId();
  // Logs why the block cannot be mined and switches it off, so the map can still be cleared.
  void SwitchOffUnusable(const std::string& why);
  // Run the break callback, switch the block off, publish "ChangeMapState".
  void Break();
  static void PublishChangeMapState();

  std::string resourceId;
  Engine::Ref<ObjectStateManager> objectDependence;
  std::function<void()> _takeDamageCallBack;
  std::function<void(ResourceStateManager&)> _breakTargetCallBack;
  int _id = 0;

 private:
  Engine::Ref<Engine::MeshView> _meshHolder;
  bool _meshLooked = false;
  ResourceStateEffects _effects;
  Engine::Tween _hitAnimation;
};

}  // namespace ResourceStateMachine

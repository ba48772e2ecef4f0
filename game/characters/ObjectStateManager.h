// The controller half of a character's state machine: the current state object and the id it
// was entered under, the character's target, and the frame step that lets the concrete
// controller (miner, soldier, boss) drive its states.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/characters/ObjectState.h"
#include "game/characters/ObjectStateBase.h"
#include "game/map/TargetInfo.h"

class ObjectStateManager : public Engine::Attachment {
 public:
  ObjectStateManager();

  ObjectStateBase* CurrentState() const { return _currentState; }
  ObjectState CurrentTypeState() const { return _currentTypeState; }

  // The character's current target; set by the controllers and by SetTarget.
  TargetInfo targetFinding;

  // The state object serving an id. The base serves none; concrete versions may do work
  // first and may switch by themselves, answering none then.
  virtual ObjectStateBase* GetState(ObjectState state);
  // Makes the state objects and enters the first state; nothing in the base.
  virtual void Initiation();
  // The base sets the current state and id, and nothing else: no OnEnter, the continuation
  // and the forcing flag ignored. Concrete controllers add guards, OnEnter and the animation.
  virtual void SwitchState(ObjectStateBase* stateBase, ObjectState nextStateObject,
                           std::function<void()> endUpdateAction = {}, bool isDispatch = false);
  // The scene objects just collected; nothing in the base.
  virtual void OnCollectItem(const std::vector<Engine::Ref<Engine::Node>>& obj);
  virtual void OnLose() = 0;
  virtual void OnWin() = 0;
  virtual ObjectState GetObjectTypeState() const { return _currentTypeState; }

  const TargetInfo& TargetFinding() const { return targetFinding; }
  void SetTarget(TargetInfo target) { targetFinding = std::move(target); }

  // Bus callbacks that ignore the payload. Subscribe them with the member pointer cast to
  // void (ObjectStateManager::*)(const std::any&), since the names are overloaded.
  void OnLose(const std::any& data);
  void OnWin(const std::any& data);

 protected:
  // Every frame: OnUpdate while a state is current.
  void OnFrame(float dt) override;
  // Which states get their frame step, and with what target.
  virtual void OnUpdate() = 0;

  // The entry the concrete controllers share: an empty state object is ignored entirely (no
  // switch, no OnEnter); otherwise the base switch, then OnEnter with the level data and the
  // continuation. Answers whether the state was entered.
  bool EnterState(ObjectStateBase* stateBase, ObjectState id, const DataLoader::Runtime::ObjectData* input,
                  std::function<void()> endUpdateAction);

  ObjectStateBase* _currentState = nullptr;  // owned by the concrete controller
  ObjectState _currentTypeState = ObjectState::Appear;
};

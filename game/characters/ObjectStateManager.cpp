// The base controller: switching only records the state; the frame step hands over to OnUpdate.
#include "game/characters/ObjectStateManager.h"

#include <utility>

ObjectStateManager::ObjectStateManager() { Wants(Engine::TickFrame); }

ObjectStateBase* ObjectStateManager::GetState(ObjectState /*state*/) { return nullptr; }

void ObjectStateManager::Initiation() {}

void ObjectStateManager::SwitchState(ObjectStateBase* stateBase, ObjectState nextStateObject,
                                     std::function<void()> /*endUpdateAction*/, bool /*isDispatch*/) {
  _currentState = stateBase;
  _currentTypeState = nextStateObject;
}

void ObjectStateManager::OnCollectItem(const std::vector<Engine::Ref<Engine::Node>>& /*obj*/) {}

void ObjectStateManager::OnLose(const std::any& /*data*/) { OnLose(); }

void ObjectStateManager::OnWin(const std::any& /*data*/) { OnWin(); }

void ObjectStateManager::OnFrame(float /*dt*/) {
  if (_currentState) OnUpdate();
}

bool ObjectStateManager::EnterState(ObjectStateBase* stateBase, ObjectState id,
                                    const DataLoader::Runtime::ObjectData* input,
                                    std::function<void()> endUpdateAction) {
  // GetState may have switched by itself and answered none: that request is dropped whole
  if (!stateBase) return false;
  ObjectStateManager::SwitchState(stateBase, id, {}, false);
  stateBase->OnEnter(*this, input, std::move(endUpdateAction));
  return true;
}

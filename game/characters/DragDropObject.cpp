// Pointer events on the miner's shape drive the drag; rays from the main camera find the drop target.
#include "game/characters/DragDropObject.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"
#include "engine/view/ViewCamera.h"
#include "game/characters/CharacterInformation.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/LevelTimerAccess.h"
#include "game/core/CooldownController.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/flow/TutorialAccess.h"
#include "game/map/TargetManager.h"
#include "game/map/TargetObject.h"

namespace {

using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// Turns a press, drag and release on a miner into a merge, a level swap or a return. The press
// saves position and state and puts the miner into Drag; dragging moves the picked node; the
// release casts a ray and asks the miner under it to level up. The answer arrives in
// DragMergeCompleted, and each way of going back ends in RestartPosition. _pressed belongs to one
// press, while isDragging also guards the countdown, so StopDragCooldown has to run before
// isDragging is cleared.
Observer& Bus() { return Singleton<Observer>::Instance(); }

const Engine::ViewCamera* MainCamera(Engine::Runtime& runtime) {
  const Engine::View* view = runtime.FindSystem<Engine::View>();
  return view ? view->MainCamera() : nullptr;
}

}  // namespace

// ---- life ----

void DragDropObject::FindParts() {
  if (!stateObject) stateObject = GetNode().FindBelow<CharaterStateManager>(Engine::Inactive::Include);
  if (!objectMer) objectMer = GetNode().FindBelow<CharacterInformation>(Engine::Inactive::Include);
  if (objectMer) _minerId = objectMer->id;
}

void DragDropObject::OnFirstFrame() {
  FindParts();
  if (!stateObject || !objectMer)
    Rt().GetLog().Error(fmt::format("DragDropObject on '{}': the miner needs a CharaterStateManager and a "
                                    "CharacterInformation; it cannot be dragged",
                                    GetNode().Path()));
  if (!_subscribed) {
    Bus().AddObserver(Const::ObserverKey::START_FIGHT_BOSS, CallBackObserver(this, &DragDropObject::CheckToDestroy));
    _subscribed = true;
  }
}

void DragDropObject::OnDiscarded() {
  // the countdown's end would reach this component after it is gone
  StopDragCooldown();
  if (Cooldown::CooldownController* cooldown = _dragCooldown.Get()) {
    cooldown->endCooldown.Remove(_dragCallbacks.end);
    cooldown->updateAction.Remove(_dragCallbacks.update);
  }
  if (objectMer) _minerId = objectMer->id;
  TargetManager::UnRegisterTarget(_minerId);
  if (_subscribed)
    Bus().RemoveObserver(Const::ObserverKey::START_FIGHT_BOSS, CallBackObserver(this, &DragDropObject::CheckToDestroy));
  _subscribed = false;
  TutorialAccess::PassMergeMiner();
}

Engine::Shape* DragDropObject::OwnShape() {
  if (!_shape) _shape = GetNode().Get<Engine::Shape>();
  return _shape.Get();
}

Cooldown::CooldownController* DragDropObject::DragCooldown() {
  if (!_dragCooldown) {
    FindParts();
    auto& cooldown = GetNode().Attach<Cooldown::CooldownController>();
    _dragCallbacks = cooldown.InitCooldown(std::string(kCooldownPrefix) + _minerId, kHoldSeconds, nullptr,
                                           [this] { OnHoldLimit(); });
    _dragCooldown = &cooldown;
  }
  return _dragCooldown.Get();
}

void DragDropObject::StopDragCooldown() {
  // its countdown runs only from a drag's start to its end
  if (!isDragging) return;
  if (Cooldown::CooldownController* cooldown = _dragCooldown.Get()) cooldown->StopCooldown();
}

// ---- the pointer ----

void DragDropObject::OnPointer(Engine::PointerPhase phase, const Engine::PointerEvent& event) {
  switch (phase) {
    case Engine::PointerPhase::Down: OnPointerPressed(event); break;
    case Engine::PointerPhase::Drag: OnPointerDragged(event); break;
    case Engine::PointerPhase::Up: OnPointerReleased(event); break;
  }
}

void DragDropObject::OnPointerPressed(const Engine::PointerEvent& event) {
  if (isDragging || LevelTimerAccess::IsTimeOut()) return;
  FindParts();
  if (!stateObject || !objectMer) return;  // reported when the component first ran
  _pressed = true;
  if (Cooldown::CooldownController* cooldown = DragCooldown()) cooldown->StartCooldown();
  // False marks the start of a drag; the matching true is sent on release, even when the hold
  // limit has already put the miner back, because _pressed stays set.
  Bus().Notify(Const::ObserverKey::DRAG_DROP_CHARACTER, std::any(false));
  isDragging = true;

  CharaterStateManager& miner = *stateObject;
  oldPosition = GetNode().Position();
  // Read before the switch below; afterwards Drag would be the state that RestartPosition resumes.
  currentState = miner.CurrentState();
  currentStateType = miner.CurrentTypeState();
  miner.SwitchState(miner.GetState(ObjectState::Drag), ObjectState::Drag);

  const TargetInfo& target = miner.TargetFinding();
  if (auto* object = target.target ? target.target->Get<TargetObject>() : nullptr) {
    object->SetObjectStateManager(nullptr);
  } else {
    Rt().GetLog().Error("Drag Object: " + fmt::format("the miner {} has no target to let go", _minerId));
  }

  if (selectedObject) return;
  const Engine::ViewCamera* camera = MainCamera(Rt());
  if (!camera) return;
  const Engine::CameraRay ray = camera->RayThrough(event.screen);
  auto hit = Engine::Physics::Of(Rt()).Raycast(Engine::Ray{ray.origin, ray.direction}, ray.length);
  // Only the first thing the ray meets counts. Its new tag keeps DropTarget, which accepts
  // kPlayerTag alone, from taking the carried miner for a drop target.
  if (hit && hit->node && hit->node->CompareTag(kPlayerTag)) {
    selectedObject = hit->node;
    hit->node->SetTag(std::string(kCarriedTag));
  }
}

void DragDropObject::OnPointerDragged(const Engine::PointerEvent& event) {
  if (!_pressed) return;  // this press started no drag
  if (Engine::Node* carried = selectedObject.Get()) {
    if (const Engine::ViewCamera* camera = MainCamera(Rt())) {
      // The pointer has no depth of its own, so the node's present depth is used to get a world
      // point, whose height is then replaced: (2, 1.4, 5) becomes (2, 0.25, 5).
      const float depth = camera->WorldToScreen(carried->Position()).z;
      const Engine::Vec3 at = camera->ScreenToWorld(event.screen.x, event.screen.y, depth);
      carried->SetPosition({at.x, kCarryHeight, at.z});
    }
  }
  if (Engine::Shape* shape = OwnShape()) shape->SetEnabled(false);
}

CharaterStateManager* DragDropObject::DropTarget() {
  const Engine::ViewCamera* camera = MainCamera(Rt());
  if (!camera) return nullptr;
  const Engine::Vec3 from = camera->GetNode().Position();
  const Engine::Vec3 toward = GetNode().Position() - from;
  // A miner at the camera's own position gives no direction to cast in.
  if (Engine::Length(toward) <= 0) return nullptr;
  auto hit = Engine::Physics::Of(Rt()).Raycast(Engine::Ray{from, toward});
  if (!hit || !hit->node || !hit->node->CompareTag(kPlayerTag)) return nullptr;
  auto* other = hit->node->FindAbove<CharaterStateManager>();
  return other && other != stateObject.Get() ? other : nullptr;
}

void DragDropObject::OnPointerReleased(const Engine::PointerEvent& /*event*/) {
  if (!_pressed) return;  // the press started no drag (time out, or one under way)
  _pressed = false;
  Bus().Notify(Const::ObserverKey::DRAG_DROP_CHARACTER, std::any(true));
  StopDragCooldown();

  // the ray looks past the carried miner at what lies under it
  Engine::Shape* shape = OwnShape();
  if (shape) shape->SetEnabled(false);
  CharaterStateManager* target = DropTarget();
  // A level 7 miner is not offered to anyone: dropped on a level 5 one it just goes back, with no
  // swap either.
  const bool canMerge = objectMer && objectMer->level < kMaxLevel;
  if (target && canMerge && stateObject) {
    characterMerge = target;
    const bool sameLevel = target->GetCharacterLevel() == objectMer->level;
    const bool walkingToCube = target->CurrentTypeState() == ObjectState::MoveFindTarget ||
                               stateObject->CurrentTypeState() == ObjectState::MoveFindTarget;
    // Levels 3 and 3 go on to OnUpLevel in any state. Levels 3 and 5 go there only when neither
    // miner is in MoveFindTarget, and the false answer then leads to the swap; otherwise the miner
    // goes back unchanged.
    if (sameLevel || !walkingToCube) {
      // Should the answer come after this component is gone, the callback's Ref is empty and
      // nothing is done.
      Engine::Ref<DragDropObject> self(this);
      target->OnUpLevel(1, objectMer.Get(), [self](bool done, CharacterInformation* data) {
        if (self) self->DragMergeCompleted(done, data);
      });
    } else {
      characterMerge = nullptr;
      RestartPosition(nullptr);
    }
  } else {
    characterMerge = nullptr;
    RestartPosition(nullptr);
  }

  isDragging = false;
  selectedObject = nullptr;
  if (shape) shape->SetEnabled(true);
}

// ---- the outcome ----

void DragDropObject::DragMergeCompleted(bool isCompleted, CharacterInformation* dataSave) {
  Rt().GetLog().Info(std::string("Mer ") + (isCompleted ? "True" : "False"));
  if (!isCompleted) {
    RestartPosition(dataSave);
    return;
  }
  StopDragCooldown();
  GetNode().SetParent(nullptr);  // the slot is free at once
  // Sent after the detach, so listeners find the miner already out of its slot.
  Bus().Notify(Const::ObserverKey::MERGE_MINER_KEY);
  GetNode().Discard();
}

void DragDropObject::RestartPosition(const CharacterInformation* data) {
  Rt().GetLog().Info(std::string("Reset position") + (isDragging ? "True" : "False"));
  isDragging = false;
  GetNode().SetPosition(oldPosition);
  // Both nodes are tagged, since the one the ray picked can differ from this one, and
  // selectedObject may already be empty after the release.
  GetNode().SetTag(std::string(kPlayerTag));
  if (Engine::Node* carried = selectedObject.Get()) carried->SetTag(std::string(kPlayerTag));
  selectedObject = nullptr;
  CharaterStateManager* miner = stateObject.Get();
  if (!miner) return;

  // Comes before the exchange, so once time is out no levels change hands and the saved state is
  // not resumed.
  if (LevelTimerAccess::IsTimeOut()) {
    miner->SwitchState(miner->GetState(ObjectState::BossAppear), ObjectState::Idle, {}, true);
    return;
  }
  if (currentStateType == ObjectState::Upgrade) return;  // the upgrade display resumes the miner itself

  CharaterStateManager* other = characterMerge.Get();
  if (other && data) {
    const int mine = miner->GetCharacterLevel();
    // Both levels are read before either call, since OnSwap changes them: with 2 and 5, the other
    // gets 2 and this miner 5, not its own 2 back. Only the other is sent walking (true); this
    // miner resumes its saved state below.
    const int theirs = data->level;
    other->OnSwap(std::any(mine), true);
    miner->OnSwap(std::any(theirs), false);
  }
  miner->SwitchState(currentState, currentStateType);
  // An idle miner would stay idle, so it is sent after a target when a column can take damage.
  // GetState makes the choice and may answer none after switching by itself; SwitchState ignores
  // that empty state.
  if (currentStateType == ObjectState::Idle && TargetManager::CheckColumCanTakeDmg())
    miner->SwitchState(miner->GetState(ObjectState::MoveFindOtherTarget), ObjectState::MoveFindTarget);
}

void DragDropObject::OnHoldLimit() {
  // Forgets a miner left from an earlier drop; the null data alone already rules out a swap.
  characterMerge = nullptr;
  RestartPosition(nullptr);
}

void DragDropObject::CheckToDestroy(const std::any& /*data*/) {
  // Only a carried miner goes; the discard leads to OnDiscarded, which gives up its target
  // registration.
  if (!isDragging) return;
  StopDragCooldown();
  GetNode().Discard();
}

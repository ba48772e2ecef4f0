// The miner's drag handle: a finger picks the miner up and carries it over the ground. Dropped on
// a miner of its own level the two merge, on a miner of another level they swap levels, anywhere
// else (or held for 3 s) it goes back to where it stood and carries on with what it was doing.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/characters/ObjectState.h"
#include "game/core/CooldownData.h"

namespace Cooldown {
class CooldownController;
}
namespace Engine {
class Shape;
}
class CharacterInformation;
class CharaterStateManager;
class ObjectStateBase;

class DragDropObject : public Engine::Attachment {
 public:
  static constexpr float kHoldSeconds = 3;       // held this long, the miner goes back by itself
  static constexpr float kCarryHeight = 0.25f;   // a carried miner floats this high
  static constexpr int kMaxLevel = 7;            // a miner of this level merges with nobody
  static constexpr std::string_view kCooldownPrefix = "Drag-";
  static constexpr std::string_view kPlayerTag = "Player";  // every miner
  static constexpr std::string_view kCarriedTag = "Target";  // the one being carried

  // Found on this miner when the component first runs if not set in the template.
  Engine::Ref<CharaterStateManager> stateObject;
  Engine::Ref<CharacterInformation> objectMer;
  ENGINE_FIELDS(stateObject, objectMer)

  Engine::Ref<Engine::Node> selectedObject;  // being carried; empty outside a drag
  Engine::Vec3 oldPosition;                  // where the miner stood when picked up
  bool isDragging = false;
  // The state and its id at the drag start (the state object belongs to stateObject).
  ObjectStateBase* currentState = nullptr;
  ObjectState currentStateType = ObjectState::Appear;
  Engine::Ref<CharaterStateManager> characterMerge;  // the miner it was last dropped on

  // The pointer on the miner's collision shape: pressed, moved while pressed, released.
  void OnPointerPressed(const Engine::PointerEvent& event);
  void OnPointerDragged(const Engine::PointerEvent& event);
  void OnPointerReleased(const Engine::PointerEvent& event);

  // The drop target's answer to the level-up: merged away ("Mer True") or, levels differing,
  // back with an exchange of levels ("Mer False").
  void DragMergeCompleted(bool isCompleted, CharacterInformation* dataSave);
  // Back to where the drag began, re-tagged and resumed; with characterMerge set and the drop
  // target's identity in `data`, the two swap levels first. Nothing is exchanged without data.
  void RestartPosition(const CharacterInformation* data);
  // The drag countdown ran out: back without any exchange.
  void OnHoldLimit();
  // START_FIGHT_BOSS: a miner carried while the boss is announced goes (its record stays).
  void CheckToDestroy(const std::any& data);

  // "Drag-" + the miner's id, 3 s, made on this miner's object on first use.
  Cooldown::CooldownController* DragCooldown();

 protected:
  void OnFirstFrame() override;
  void OnPointer(Engine::PointerPhase phase, const Engine::PointerEvent& event) override;
  void OnDiscarded() override;

 private:
  void FindParts();
  Engine::Shape* OwnShape();
  void StopDragCooldown();
  // The live miner controller of the first thing the drop ray meets, when that is another miner.
  CharaterStateManager* DropTarget();

  Engine::Ref<Cooldown::CooldownController> _dragCooldown;
  Cooldown::CooldownCallbackIds _dragCallbacks;
  Engine::Ref<Engine::Shape> _shape;
  std::string _minerId;   // kept for the destroy hook, when the identity may be gone already
  bool _pressed = false;  // this press started a drag: its release drops the miner
  bool _subscribed = false;
};

// One state of a character's state machine: made once by its controller and entered again
// and again. It keeps the continuation handed over at its last entry and runs it when done.
#pragma once

#include <functional>
#include <variant>

#include "engine/core/Math.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/map/TargetInfo.h"

namespace DataLoader::Runtime {
struct ObjectData;
}
namespace Engine {
struct Contact;
}

class ObjectStateManager;

// What a controller hands a state's frame step: nothing, a registry answer, a point, or a component.
using StateTarget = std::variant<std::monostate, TargetInfo, Engine::Vec3, Engine::Ref<Engine::Attachment>>;

class ObjectStateBase {
 public:
  virtual ~ObjectStateBase() = default;

  // The continuation of the current entry; empty when the caller gave none.
  std::function<void()> endUpdateAction;

  // Each entry: `input` is the character's level data (may be null). The base only keeps the
  // continuation, replacing the one of an earlier entry.
  virtual void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                       std::function<void()> continuation);
  // The end of the state's work, called by the state itself: the base runs the continuation.
  virtual void OnUpdateState(ObjectStateManager& objectState);
  // Contact hook; nothing calls it.
  virtual void OnCollider(ObjectStateManager& objectState, const Engine::Contact& collision);
  // The per-frame step, with whatever target the controller chose.
  virtual void Update(ObjectStateManager& objectState, const StateTarget& target) = 0;
};

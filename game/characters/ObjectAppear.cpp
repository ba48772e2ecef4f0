// The managers sit on the controller's node and listen to the first event source below it.
#include "game/characters/ObjectAppear.h"

#include <fmt/format.h>

#include <utility>

#include "engine/runtime/Runtime.h"
#include "game/characters/AbilityManager.h"
#include "game/characters/BaseAnimation.h"
#include "game/characters/ObjectStateManager.h"
#include "game/config/CharacterData.h"
#include "game/presentation/SoundFXManager.h"
#include "game/presentation/VFXEffectManager.h"

namespace {

// Attaches only when the node has no T yet, so entering the state again initialises the same
// component instead of adding a second one beside it.
template <class T>
T& GetOrAttach(Engine::Node& node) {
  if (T* found = node.Get<T>()) return *found;
  return node.Attach<T>();
}

}  // namespace

void ObjectAppear::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                           std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  Engine::Node& character = objectState.GetNode();
  if (input) {
    // Inactive nodes are searched as well, so a hidden model still supplies the events. A null
    // result is logged but passed on to all three Init calls.
    BaseAnimation* events = character.FindBelow<BaseAnimation>(Engine::Inactive::Include);
    if (!events)
      objectState.Rt().GetLog().Error(
          fmt::format("ObjectAppear on '{}': no animation below the character; its abilities hear no events",
                      character.Path()));
    AbilityManager::ClearOrAdd(character).Init(input->Abilities, events);
    GetOrAttach<VFXEffectManager>(character).Init(input->vfxInfos, events);
    GetOrAttach<SoundFXManager>(character).Init(input->soundInfos, events);
  } else {
    objectState.Rt().GetLog().Error(
        fmt::format("ObjectAppear on '{}': no level data; no abilities, effects or sounds", character.Path()));
  }
  // The wait starts even without level data, so the appear state still ends. The callback runs
  // whatever continuation is stored at that moment: entered at 0 s and again at 1 s, the waits end
  // at 1.5 s and 2.5 s and both use the second entry's. It captures the state and controller by
  // address, so both must outlive the wait.
  objectState.Start(Engine::WaitThen([this, &objectState] { OnUpdateState(objectState); }, kAppearSeconds));
}

void ObjectAppear::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}

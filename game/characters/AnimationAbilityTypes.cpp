// Registration by the names the templates and the level data use; fields come from ENGINE_FIELDS.
#include "game/characters/AnimationAbilityTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/characters/AbilityManager.h"
#include "game/characters/AbilityRegistry.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/characters/BreakCube.h"
#include "game/characters/Debris.h"
#include "game/characters/EnumObjectAnimation.h"
#include "game/characters/FragmentController.h"
#include "game/characters/HoleCleaner.h"
#include "game/characters/HoleGround.h"
#include "game/characters/MeshSkin.h"
#include "game/characters/ObjectAnimation.h"
#include "game/characters/ObjectPresenter.h"
#include "game/characters/Skinner.h"
#include "game/characters/UIFollowCharacter.h"
#include "game/economy/SpeedPowerUpController.h"
#include "game/presentation/CharacterEffect.h"
#include "game/presentation/CharacterSoundFX.h"
#include "game/presentation/DestroyEffect.h"
#include "game/presentation/EffectAutoDestroy.h"
#include "game/presentation/EffectPosition.h"
#include "game/presentation/ObjectEffect.h"
#include "game/presentation/SoundFXManager.h"
#include "game/presentation/Tornado.h"
#include "game/presentation/VFXEffectManager.h"

// Fills the type registry with the components that scenes, templates and level data create by
// name, handing the ability and condition kinds to AbilityRegistry.
void RegisterAnimationAbilityTypes(Engine::TypeRegistry& registry) {
  // The string is the lookup key and is independent of the C++ name: renaming a class leaves data
  // working as long as the string stays the same. This entry also supplies the concrete
  // BaseAnimation whose events abilities listen to.
  registry.Add<AnimationCharacterFarmeByFarme>("AnimationCharacterFarmeByFarme");
  registry.Add<EnumObjectAnimation>("EnumObjectAnimation");
  registry.Add<ObjectAnimation>("ObjectAnimation");
  registry.Add<ObjectPresenter>("ObjectPresenter");
  registry.Add<Skinner>("Skinner");
  registry.Add<MeshSkin>("MeshSkin");
  registry.Add<UIFollowCharacter>("UIFollowCharacter");
  registry.Add<AbilityManager>("AbilityManager");
  // Adds "Break" and "CountDownCondition". A new ability or condition kind belongs in that list;
  // until it is registered, AbilityManager::Init logs its name as an error and skips it.
  AbilityRegistry::RegisterKinds(registry);
  registry.Add<BreakCube>("BreakCube");
  registry.Add<Debris>("Debris");
  registry.Add<HoleCleaner>("HoleCleaner");
  registry.Add<FragmentController>("FragmentController");
  registry.Add<HoleGround>("HoleGround");
  registry.Add<SpeedPowerUpController>("SpeedPowerUpController");
  // Ability::OnEnter collects components of this type below the character, inactive ones included,
  // so a template that places them decides where an ability's effect points are.
  registry.Add<EffectPosition>("EffectPosition");
  registry.Add<CharacterEffect>("CharacterEffect");
  registry.Add<VFXEffectManager>("VFXEffectManager");
  registry.Add<ObjectEffect>("ObjectEffect");
  registry.Add<EffectAutoDestroy>("EffectAutoDestroy");
  registry.Add<DestroyEffect>("DestroyEffect");
  registry.Add<Tornado>("Tornado");
  registry.Add<CharacterSoundFX>("CharacterSoundFX");
  registry.Add<SoundFXManager>("SoundFXManager");
}

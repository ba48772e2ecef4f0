// The model is a template per pickaxe name; the hide is a restartable game-time wait; the
// damages go through the shared percent helper.
#include "game/map/PickaxeEffect.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/SkillBossData.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Percent.h"
#include "game/core/Singleton.h"
#include "game/presentation/EffectAutoDestroy.h"
#include "game/save/GameDataLoader.h"
#include "game/save/PickaxeUnlockedLocalData.h"

namespace {
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}
}  // namespace

void PickaxeEffect::OnFirstFrame() {
  // The first setup is done directly, since the observer only tells of changes made after the
  // subscription.
  SetUpPickaxe();
  Bus().AddObserver(Const::ObserverKey::CHANGE_PICKAXE, {this, &PickaxeEffect::OnChangePickaxe});
  _subscribed = true;
}

void PickaxeEffect::OnDiscarded() {
  // The flag is set only on the first frame, so a component discarded before that has nothing to
  // remove. The pair of object and method must be the same as the one subscribed.
  if (_subscribed) Bus().RemoveObserver(Const::ObserverKey::CHANGE_PICKAXE, {this, &PickaxeEffect::OnChangePickaxe});
}

void PickaxeEffect::OnChangePickaxe(const std::any& /*data*/) { SetUpPickaxe(); }

void PickaxeEffect::SetUpPickaxe() {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves) return;
  const auto selected = saves->PickaxeUnlockedLocalData()->GetPickaxeSelected();
  if (!selected) {
    Rt().GetLog().Error("PickaxeEffect: no pickaxe is selected; the tap keeps its model and damages");
    return;
  }
  const std::string path = kModelPath + selected->name;
  if (!Rt().GetAssets().Exists<Engine::TemplateAsset>(path)) {
    Rt().GetLog().Error(fmt::format("PickaxeEffect: pickaxe \"{}\" has no model {}; the tap keeps its model and damages",
                                    selected->name, path));
    return;
  }
  // The old model is given up only here, after the last test that can return, so a failed change
  // leaves model and damages as they were.
  if (pickaxe) pickaxe->Discard();
  Engine::SpawnOptions options;
  options.parent = pickaxeContainer ? pickaxeContainer.Get() : &GetNode();
  options.local = true;
  options.position = Engine::Vec3{};
  options.rotation = Engine::Quat::Identity();
  pickaxe = Rt().Spawn(path, options);
  // Hidden until StartDig shows it, also when the selection changes in the middle of a swing.
  if (pickaxe) pickaxe->SetOn(false);

  // Stays 0 when there is no config or no tap-damage skill in the collection; the damages are
  // still worked out then.
  double skill = 0;
  if (auto* config = DataLoader::Runtime::DataConfigLoader::Instance())
    if (const auto* tapSkill =
            config->SkillBossConfigReader().GetBossSkillInCollection(DataLoader::Runtime::SkillBossId::TAP_DAMAGE))
      skill = tapSkill->value;
  // One bonus serves both damages, each from its own base value of the selected pickaxe.
  damage = Percent::CutWithBonus(selected->damage, skill);
  damageBoss = Percent::CutWithBonus(selected->damageBoss, skill);
}

void PickaxeEffect::PublishSpeedBurst() {
  // The order is the factor, then the seconds: {2, 0.5} with the default fields. Receivers must
  // cast the any to std::vector<float> exactly.
  Bus().Notify(Const::ObserverKey::SPEED_TEMPORARY_KEY, std::any(std::vector<float>{speedTemporary, time}));
}

void PickaxeEffect::StartDig(const Engine::Vec3& position) {
  // Without this the earlier wait would go on: after taps at 0 and 0.4 seconds the model would
  // vanish at 0.5 instead of 0.9.
  Stop(_hideTimer);
  GetNode().SetPosition(position);
  if (pickaxe) pickaxe->SetOn(true);
  // The wait holds a Ref and tests it when it fires, as the component or its model may be gone by
  // then.
  Engine::Ref<PickaxeEffect> self(this);
  _hideTimer = Start(Engine::WaitThen(
      [self] {
        if (self && self->pickaxe) self->pickaxe->SetOn(false);
      },
      time));
  PublishSpeedBurst();
  // Spawned at the first dig and kept, so later taps only restart the same particles.
  if (!_digParticle && effect) {
    Engine::SpawnOptions options;
    options.parent = effectParent ? effectParent.Get() : &GetNode();
    options.local = true;
    options.position = Engine::Vec3{};
    _digParticle = Rt().Spawn(*effect, options);
  }
  if (_digParticle)
    if (auto* particles = _digParticle->FindBelow<Engine::FxEmitter>()) particles->Restart();
}

void PickaxeEffect::StartBoss(const Engine::Vec3& position) {
  // Sent before the effect is tested, so a boss tap speeds up the crew even when no bossEffect is
  // set.
  PublishSpeedBurst();
  if (!bossEffect) return;
  Engine::SpawnOptions options;
  options.parent = effectParent ? effectParent.Get() : &GetNode();
  // Given without the local option, unlike the dig particles, which sit at their parent's origin.
  options.position = position;
  options.rotation = Engine::Quat::Identity();
  // Each tap spawns an instance of its own that is not kept here, so EffectAutoDestroy is attached
  // to end it.
  if (Engine::Node* instance = Rt().Spawn(*bossEffect, options))
    instance->Attach<EffectAutoDestroy>().SetTime(EffectAutoDestroy::kOneShotSeconds);
}

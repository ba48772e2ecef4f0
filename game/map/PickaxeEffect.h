// The tap pickaxe: the selected pickaxe's model swung at a tapped block for a moment (kept in
// view while the player keeps tapping), the dig particles, the short speed burst of the crew,
// and the tap damages against blocks and against the boss worked out from the selected pickaxe
// and the boss collection's tap-damage skill.
#pragma once

#include <any>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/fx/FxEmitter.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/SceneSingleton.h"

class PickaxeEffect : public Quillfen::DesignPattern::SceneSingleton<PickaxeEffect> {
 public:
  static constexpr const char* kModelPath = "Prefabs/Pickaxe/";

  Engine::Ref<Engine::Node> pickaxe;  // the model shown at a tap; replaced when the selection changes
  // Set in the scene.
  Engine::Handle<Engine::TemplateAsset> effect;      // the dig particles
  Engine::Handle<Engine::TemplateAsset> bossEffect;  // the effect of a tap on the boss
  Engine::Ref<Engine::Node> pickaxeContainer;        // where the model is placed
  Engine::Ref<Engine::Node> effectParent;            // parent of the effects
  float time = 0.5f;                                 // seconds the model stays, and of the speed burst
  float speedTemporary = 2;                          // the speed factor of the burst
  ENGINE_FIELDS(effect, bossEffect, pickaxeContainer, effectParent, time, speedTemporary)

  int Damage() const { return damage; }
  int DamageBoss() const { return damageBoss; }

  // The swing at a block: the effect moved to position, the model shown for `time` seconds
  // (a tap meanwhile starts the seconds again), the burst, the dig particles played.
  void StartDig(const Engine::Vec3& position);
  // A tap on the boss: the burst and one boss effect at position.
  void StartBoss(const Engine::Vec3& position);
  // The selected pickaxe's model and damages; with no selection or no model the previous stay.
  void SetUpPickaxe();
  void OnChangePickaxe(const std::any& data);

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  void PublishSpeedBurst();

  Engine::Ref<Engine::Node> _digParticle;
  Engine::RoutineId _hideTimer = 0;
  int damage = 0;
  int damageBoss = 0;
  bool _subscribed = false;
};

// The accessor of the tap pickaxe: Pickaxe::Instance().
using Pickaxe = PickaxeEffect;

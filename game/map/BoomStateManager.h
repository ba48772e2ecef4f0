// The bomb block: its first hit lights the fuse (the bomb loses its collision box, rises 2
// units, swells to twice its size and spins for a second), then it explodes: every block
// around the spot it rose from takes the largest block hit points seen so far, the blast is
// heard, felt and seen, and the bomb is switched off and announced as a change of the map.
// A lit bomb takes no more hits, so it goes off once.
#pragma once

#include <any>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/config/CharacterData.h"
#include "game/map/ObjectCollectState.h"
#include "game/map/ResourceStateManager.h"

namespace ResourceStateMachine {

class BoomStateManager : public ResourceStateManager {
 public:
  static constexpr float kRise = 2;
  static constexpr float kSwellScale = 2;
  static constexpr float kFuseSeconds = 1;
  static constexpr Engine::Vec3 kSpinStrength{0, 90, 0};
  static constexpr int kSpinVibrato = 10;
  static constexpr float kSpinRandomness = 9;
  static constexpr float kSpinSeconds = 0.5f;
  static constexpr float kEffectSeconds = 2;
  static constexpr const char* kExplosionSound = "Missingsound/explosion_large_03";
  static constexpr const char* kExplosionEffect = "VFX/Explosion Bomb";

  // Set on the template: the bomb data; its first entry is used.
  Engine::Handle<DataLoader::Runtime::BoomData> dataConfig;
  ENGINE_FIELDS_EXTEND(ResourceStateManager, dataConfig)

  // data: a BoomInfo. Makes the single ObjectCollectState with the info's hp.
  void Initialize(const std::any& data) override;
  // Hit points left and the fuse not lit.
  bool CanTakeDamage() const override;
  // The fuse, once.
  void AnimTakeDmg(float dmg) override;

  bool Lit() const { return _lit; }
  bool Exploded() const { return _exploded; }

 protected:
  void OnFirstFrame() override;

 private:
  void Explode();
  void RemoveCollisionShapes();

  ObjectCollectState* _state = nullptr;  // its only state, held in stateQueue
  Engine::Tween _spin;
  bool _lit = false;
  bool _exploded = false;
};

}  // namespace ResourceStateMachine

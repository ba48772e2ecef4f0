// Tap handlers of the blocks: a tapped block counts the tap, shows the pickaxe swing, takes the
// pickaxe's damage if it can and moves the tutorial on; nothing once the level's time is out.
// Item blocks, weapon item blocks and bombs carry the variants below.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/core/ITapable.h"
#include "game/map/ResourceStateManager.h"

class TapToCube : public Engine::Attachment, public ITapable {
 public:
  // Where the swing is shown, from the point the tap hit.
  static constexpr Engine::Vec3 kDigOffset{-0.65f, 0.8f, 0.5f};
  static constexpr const char* kItemSound = "Missingsound/Enter Pickaxeshop";

  bool continueTap = false;  // not read
  int damage = 1;            // not read: the pickaxe's damage is dealt
  ENGINE_FIELDS(continueTap, damage)

  void TapToObject(Engine::Node& target, const Engine::Vec3& hitPoint) override;

 protected:
  // The tap on a block, without the time-out check.
  void Dig(const Engine::Vec3& hitPoint);
  // The block on this object or below it, looked up on first use.
  ResourceStateMachine::ResourceStateManager* Block();
  static void PlayItemSound();

 private:
  Engine::Ref<ResourceStateMachine::ResourceStateManager> _block;
  bool _looked = false;
};

// Item blocks: as a block, then the item sound; nothing at all after the time-out.
class TapToItem : public TapToCube {
 public:
  void TapToObject(Engine::Node& target, const Engine::Vec3& hitPoint) override;
};

// Weapon item blocks: as a block, then the item sound, which plays after the time-out too.
class TapToItemOption : public TapToCube {
 public:
  void TapToObject(Engine::Node& target, const Engine::Vec3& hitPoint) override;
};

// Bomb blocks: as a block (the hit lights the fuse).
class TapToTNT : public TapToCube {};

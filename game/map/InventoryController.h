// The inventory anchor: a scene object kept at the inventory button's place in the world,
// where collected resource pickups fly to. It follows the camera in depth as a camera member.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiBox.h"
#include "game/core/SceneSingleton.h"
#include "game/presentation/ChildMoveFollowCamera.h"

class InventoryController : public ChildMoveFollowCamera<Quillfen::DesignPattern::SceneSingleton<InventoryController>> {
 public:
  Engine::Ref<Engine::UiBox> btnInventory;  // the inventory button, set in the scene
  ENGINE_FIELDS(btnInventory)

  // Where pickups fly to: the anchor's world position now.
  Engine::Vec3 AnchorPosition() const { return GetNode().Position(); }

 protected:
  // Stands under the button (its x and y, z 0), then joins the follow camera.
  void OnFirstFrame() override;
};

// The anchor is placed once through the main camera's view of the button, then moved by the follow camera.
#include "game/map/InventoryController.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/Utils.h"

void InventoryController::OnFirstFrame() {
  if (!btnInventory) {
    Rt().GetLog().Error("InventoryController on '" + GetNode().Path() +
                        "': btnInventory is not set; the anchor stays where the scene put it");
  } else if (const std::optional<Engine::Vec2> world = Utils::GetWorldPositionOfCanvasElement(*btnInventory)) {
    GetNode().SetPosition({world->x, world->y, 0});
  }
  ChildMoveFollowCamera::OnFirstFrame();
}

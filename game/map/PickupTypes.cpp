// Registration of the pickup, item block, money and fly-to classes.
#include "game/map/PickupTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/economy/MoneyPresenter.h"
#include "game/economy/TransferMoneyController.h"
#include "game/map/InventoryController.h"
#include "game/map/ItemCollectStateManager.h"
#include "game/map/ItemOptionCollectState.h"
#include "game/map/ResourceController.h"
#include "game/map/RubbishController.h"
#include "game/ui/MoveToCanvasEffect.h"

// Ties the pickup, item block, money and fly-to classes to the text names by which the registry
// knows them. Both item block classes are entered, the base and the one derived from it, so a
// template picks the behaviour by the name it gives. ResourceController can also attach
// MoveToCanvasEffect itself, when its object does not carry one.
void RegisterPickupTypes(Engine::TypeRegistry& registry) {
  registry.Add<ResourceController>("ResourceController");
  registry.Add<RubbishController>("RubbishController");
  registry.Add<InventoryController>("InventoryController");
  registry.Add<ResourceStateMachine::ItemCollectStateManager>("ItemCollectStateManager");
  registry.Add<ResourceStateMachine::ItemOptionCollectState>("ItemOptionCollectState");
  registry.Add<MoneyPresenter>("MoneyPresenter");
  registry.Add<MoneyManager>("MoneyManager");
  registry.Add<TransferMoneyController>("TransferMoneyController");
  registry.Add<MoveToCanvasEffect>("MoveToCanvasEffect");
}

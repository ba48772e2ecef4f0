// Registers the pickups, the item blocks, the inventory anchor, the money counter and the
// fly-to effect for scene and template files.
#pragma once

namespace Engine {
class TypeRegistry;
}

// "ResourceController", "RubbishController", "InventoryController", "ItemCollectStateManager",
// "ItemOptionCollectState", "MoneyPresenter", "MoneyManager", "TransferMoneyController",
// "MoveToCanvasEffect".
void RegisterPickupTypes(Engine::TypeRegistry& registry);

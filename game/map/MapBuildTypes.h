// Registers the map builder, the tap input and tap handlers, the tap pickaxe and the bomb
// block with the type registry.
#pragma once

namespace Engine {
class TypeRegistry;
}

// "GenerateMapController", "CameraRaycast", "TapToCube", "TapToItem", "TapToItemOption",
// "TapToTNT", "PickaxeEffect", "BoomStateManager".
void RegisterMapBuildTypes(Engine::TypeRegistry& registry);

// One registration call for all engine areas.
#include "engine/runtime/EngineTypes.h"

#include "engine/fx/MediaTypes.h"
#include "engine/motion/Motion.h"
#include "engine/motion/MotionAssetRules.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTweenProperties.h"
#include "engine/view/View.h"

namespace Engine {

// Hands the one global TypeRegistry to each area in turn, then adds the interface tween properties
// and motion asset rules, which take no registry. Runtime::CopyInto looks classes up in that
// registry and skips unregistered ones with an error.
void RegisterEngineTypes() {
  auto& registry = TypeRegistry::Global();
  RegisterRenderTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterViewTypes(registry);
  RegisterUiTypes(registry);
  RegisterMotionTypes(registry);
  RegisterTweenTypes(registry);
  RegisterMediaTypes(registry);
  RegisterUiTweenProperties();
  AddMotionAssetRules();
}

}  // namespace Engine

// Installation order of the standard facilities (see FrameOrder.h for the passes).
#include "engine/runtime/StandardSystems.h"

#include "engine/audio/Audio.h"
#include "engine/fx/Effects.h"
#include "engine/input/Input.h"
#include "engine/motion/Motion.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/OpenAddress.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ServiceTimeline.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/view/View.h"

namespace Engine {

void InstallStandardSystems(Runtime& runtime) {
  // pass 1: input snapshot first, then the sound voices, launchers and service answers
  SystemOf<View>(runtime);
  SystemOf<Input>(runtime);
  SystemOf<Ui>(runtime);
  SystemOf<Audio>(runtime);
  SystemOf<AddressOpener>(runtime);
  SystemOf<ServiceTimeline>(runtime);
  SystemOf<Haptics>(runtime);
  // pass 3
  SystemOf<Physics>(runtime);
  // pass 7: animation players, then effects
  SystemOf<Motion>(runtime);
  SystemOf<Effects>(runtime);
  // pass 8
  SystemOf<Tweens>(runtime);

  // pointer events off the interface go to the nearest collision shape under the pointer
  Physics& physics = SystemOf<Physics>(runtime);
  SystemOf<Input>(runtime).SetShapePicker([&physics](const CameraRay& ray, LayerMask mask) -> std::optional<ShapePick> {
    auto hit = physics.Raycast(Ray{ray.origin, ray.direction}, ray.length, mask);
    if (!hit) return std::nullopt;
    return ShapePick{hit->node, hit->shape, hit->point, hit->distance};
  });
}

}  // namespace Engine

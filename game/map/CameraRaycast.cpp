// The press is read from the input snapshot after the interface has had it (pointer pass).
#include "game/map/CameraRaycast.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"
#include "game/core/ITapable.h"

// Turns a fresh pointer press into at most one TapToObject call. A held pointer does nothing more,
// because pressedNow must be set in this frame, and a press that began on the interface is dropped
// before any ray is cast.
void CameraRaycast::OnFrame(float /*dt*/) {
  auto& input = Engine::Input::Of(Rt());
  const Engine::PointerSample& pointer = input.Pointer();
  if (!pointer.pressedNow || input.PressBeganOverUi()) return;
  Engine::ViewCamera* camera = Engine::View::Of(Rt()).MainCamera();
  if (!camera) {
    Rt().GetLog().ErrorOnce("CameraRaycast.camera", "CameraRaycast: no main camera; taps reach nothing");
    return;
  }
  const Engine::CameraRay ray = camera->RayThrough(pointer.screen);
  auto hit = Engine::Physics::Of(Rt()).Raycast({ray.origin, ray.direction}, rayLenght, layerMask);
  // A miss, a hit without a node, or a node without an ITapable ends the tap silently.
  if (!hit || !hit->node) return;
  if (auto* tapable = hit->node->Get<ITapable>()) tapable->TapToObject(*hit->node, hit->point);
}

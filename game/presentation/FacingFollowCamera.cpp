// Faces the set camera or, failing that, the view's main camera; a missing camera is reported once.
#include "game/presentation/FacingFollowCamera.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/view/View.h"

void FacingFollowCamera::OnAfterFrame(float /*dt*/) {
  const Engine::ViewCamera* facing = camera ? camera.Get() : Engine::View::Of(Rt()).MainCamera();
  if (!facing) {
    if (!_reportedNoCamera)
      Rt().GetLog().Warning("FacingFollowCamera on '" + GetNode().Path() + "': no camera to face");
    _reportedNoCamera = true;
    return;
  }
  _reportedNoCamera = false;
  const Engine::Node& eye = facing->GetNode();
  GetNode().SetRotation(Engine::Quat::LookRotation(eye.Forward(), eye.Up()));
}

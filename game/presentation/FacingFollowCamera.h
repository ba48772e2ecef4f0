// A billboard: after every frame it turns its object to look the way the camera looks, with
// the camera's up as its up (labels and bars that must face the player).
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/view/ViewCamera.h"

class FacingFollowCamera : public Engine::Attachment {
 public:
  // The camera to face; the main camera when not set.
  Engine::Ref<Engine::ViewCamera> camera;
  ENGINE_FIELDS(camera)

  FacingFollowCamera() { Wants(Engine::TickAfterFrame); }

 protected:
  void OnAfterFrame(float dt) override;

 private:
  bool _reportedNoCamera = false;
};

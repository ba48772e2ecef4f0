// The tap input: in the frame the primary pointer goes down off the interface, a ray from the
// main camera through the pointer finds the first object it hits, and that object's tap
// handler (ITapable) is told where it was hit. One press is one tap.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"

class CameraRaycast : public Engine::Attachment {
 public:
  // Set in the scene.
  float rayLenght = 100;                        // the longest ray
  Engine::LayerMask layerMask = Engine::kAllLayers;  // the layers a tap can hit
  ENGINE_FIELDS(rayLenght, layerMask)

  CameraRaycast() { Wants(Engine::TickFrame); }

 protected:
  void OnFrame(float dt) override;
};

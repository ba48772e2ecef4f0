// A piece of debris that removes itself timeDestroy seconds of game time after it first runs.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/MeshView.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

class Debris : public Engine::Attachment {
 public:
  float timeDestroy = 0;                         // set in the scene
  Engine::Ref<Engine::MeshView> renderer;        // its look; this node's when not set
  ENGINE_FIELDS(timeDestroy, renderer)

 protected:
  void OnFirstFrame() override;
};

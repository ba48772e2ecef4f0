// The dark cover of the loading transition around its round opening: four bars laid out every
// frame around the opening image's rectangle, so the screen is covered outside the opening and
// wholly once the opening has shrunk to nothing.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiBox.h"

class LoadingCover : public Engine::Attachment {
 public:
  LoadingCover() { Wants(Engine::TickAfterFrame); }

  Engine::Ref<Engine::UiBox> opening;  // the transition image
  Engine::Ref<Engine::UiBox> top;
  Engine::Ref<Engine::UiBox> bottom;
  Engine::Ref<Engine::UiBox> left;
  Engine::Ref<Engine::UiBox> right;
  ENGINE_FIELDS(opening, top, bottom, left, right)

  // Places the bars around the opening as it stands now.
  void Layout();

 protected:
  void OnSwitchedOn() override { Layout(); }
  void OnAfterFrame(float) override { Layout(); }
};

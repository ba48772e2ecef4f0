// A label or bar above a character: it keeps the offset it had from the character when it
// first ran, moving with the character without turning with it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class UIFollowCharacter : public Engine::Attachment {
 public:
  Engine::Ref<Engine::Node> characterTransform;  // the followed object; the parent when not set
  Engine::Vec3 originalPosition{};
  Engine::Vec3 offset{};  // followed position - own position, at the first run
  ENGINE_FIELDS(characterTransform)

  UIFollowCharacter() { Wants(Engine::TickFrame); }

 protected:
  void OnFirstFrame() override;
  void OnFrame(float dt) override;

 private:
  Engine::Node* Followed() const;
};

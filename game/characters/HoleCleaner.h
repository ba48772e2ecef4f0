// The bottom of a hole: whatever touches it (a contact or entering its zone) is destroyed,
// pooled objects and pickups in flight included.
#pragma once

#include "engine/scene/Attachment.h"

class HoleCleaner : public Engine::Attachment {
 protected:
  void OnContact(const Engine::Contact& contact) override;
  void OnZone(Engine::ZonePhase phase, Engine::Shape& other) override;

 private:
  void Swallow(Engine::Node& other);
};

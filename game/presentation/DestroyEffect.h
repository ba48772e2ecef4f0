// A destroying volume: every object that enters it or stays in it is destroyed.
#pragma once

#include "engine/scene/Attachment.h"

class DestroyEffect : public Engine::Attachment {
 protected:
  void OnZone(Engine::ZonePhase phase, Engine::Shape& other) override;
};

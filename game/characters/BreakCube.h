// A loose object of the map that goes when the level ends: destroyed on "NextLevel" and on
// "BossWin".
#pragma once

#include <any>

#include "engine/scene/Attachment.h"

class BreakCube : public Engine::Attachment {
 public:
  void OnLevelEnd(const std::any& data);

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  bool _listening = false;
};

// The level number label: prefix + the saved level, written at its first run and whenever
// the level record is saved ("LevelChange").
#pragma once

#include <any>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

class LevelPresenter : public Engine::Attachment {
 public:
  Engine::Ref<Engine::UiText> txtLevel;  // its own node's label when not set
  std::string prefix;
  ENGINE_FIELDS(txtLevel, prefix)

  void UpdateLevelText();

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  void OnLevelChange(const std::any& data);
  bool _subscribed = false;
};

// Shows one controller's countdown as "mm:ss" on a label and notes its end in the log.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "game/core/CooldownController.h"
#include "game/core/CooldownData.h"

namespace Cooldown {

class CooldownPresenter : public Engine::Attachment {
 public:
  // Set in the scene, or taken from this node when the presenter first runs.
  Engine::Ref<CooldownController> cooldownController;
  // Set in the scene, or the label on this node.
  Engine::Ref<Engine::UiText> label;

  ENGINE_FIELDS(cooldownController, label)

  void UpdateUI(const CooldownData& cooldownData);
  void EndCooldown();

  // Whole minutes and whole seconds, two digits at least each: 83.7 -> "01:23".
  static std::string FormatRemaining(float seconds);

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  CooldownCallbackIds _added;
};

}  // namespace Cooldown

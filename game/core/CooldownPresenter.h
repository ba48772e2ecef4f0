// Shows one controller's countdown as "mm:ss" and notes its end in the log.
// Until the interface layer brings labels, the shown text lives in shownText and the
// formatting is a static function of its own.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/core/CooldownController.h"
#include "game/core/CooldownData.h"

namespace Cooldown {

class CooldownPresenter : public Engine::Attachment {
 public:
  // Set in the scene, or taken from this node when the presenter first runs.
  Engine::Ref<CooldownController> cooldownController;
  // Stands in for the label widget.
  std::string shownText;

  ENGINE_FIELDS(cooldownController)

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

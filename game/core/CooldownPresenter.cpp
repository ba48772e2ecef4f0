// Hooks the presenter into its controller's callbacks and formats the remaining time.
#include "game/core/CooldownPresenter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace Cooldown {

// Clamps first, so a negative time reads "00:00"; a NaN does too, because std::max returns its
// first argument when the comparison fails. Minutes are not rolled into hours: 3725 gives
// floor(62.08) = 62 and a remainder of 5, so "62:05".
std::string CooldownPresenter::FormatRemaining(float seconds) {
  const double remaining = std::max(0.0, static_cast<double>(seconds));
  const int32_t minutes = Engine::TruncToInt32(std::floor(remaining / 60));
  const int32_t wholeSeconds = Engine::TruncToInt32(std::floor(std::fmod(remaining, 60.0)));
  return fmt::format("{:02}:{:02}", minutes, wholeSeconds);
}

void CooldownPresenter::UpdateUI(const CooldownData& cooldownData) {
  if (label) label->SetText(FormatRemaining(cooldownData.RemainingTime));
}

void CooldownPresenter::EndCooldown() { Rt().GetLog().Info("End Cooldown"); }

void CooldownPresenter::OnFirstFrame() {
  if (!label) label = GetNode().Get<Engine::UiText>();
  if (!label) Rt().GetLog().Warning("CooldownPresenter on " + GetNode().Path() + " has no label to show the time on");
  if (!cooldownController) cooldownController = GetNode().Get<CooldownController>();
  if (!cooldownController) {
    Rt().GetLog().Error("CooldownPresenter on " + GetNode().Path() + " has no CooldownController");
    return;
  }
  // Countdowns run on copies of these lists taken when they start, so a callback can still be
  // called after OnDiscarded has taken it out here. The Ref empties once the presenter is
  // destroyed, and such a late call then does nothing.
  const Engine::Ref<CooldownPresenter> self(this);
  _added.update = cooldownController->updateAction.Add([self](CooldownData& data) {
    if (self) self->UpdateUI(data);
  });
  _added.end = cooldownController->endCooldown.Add([self] {
    if (self) self->EndCooldown();
  });
}

void CooldownPresenter::OnDiscarded() {
  if (!cooldownController) return;
  // When OnFirstFrame added nothing the ids are still 0, which no list entry carries, so Remove
  // finds nothing.
  cooldownController->updateAction.Remove(_added.update);
  cooldownController->endCooldown.Remove(_added.end);
}

}  // namespace Cooldown

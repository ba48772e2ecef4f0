// Decrements a countdown and calls its callbacks, each inside its own guard.
#include "game/core/CooldownData.h"

#include <algorithm>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "game/core/CooldownController.h"

namespace Cooldown {

CooldownData::CooldownData(CooldownController& controller, UpdateCallbacks updateCallbacks, EndCallbacks endCallbacks)
    : cooldown(&controller),
      updateAction(std::move(updateCallbacks)),
      endCooldown(std::move(endCallbacks)),
      RemainingTime(controller.CooldownDuration()),
      ID(controller.ID()) {}

namespace {

// A failing callback costs one error line; the countdown itself carries on.
template <class Call>
void RunGuarded(const std::string& id, Call&& call) {
  Engine::CaughtFailure caught;
  if (!Engine::TryRun(std::forward<Call>(call), &caught)) Engine::CurrentLog().Error(caught.MessageAndTrace() + "-ID: " + id);
}

}  // namespace

bool CooldownData::DecrementCooldown(float deltaTime) {
  if (IsStop) return false;
  RemainingTime = std::max(RemainingTime - deltaTime, 0.0f);
  if (RemainingTime == 0.0f) {
    endCooldown.ForEach([this](const EndCallbacks::Callback& end) { RunGuarded(ID, end); });
    return true;
  }
  updateAction.ForEach([this](const UpdateCallbacks::Callback& update) { RunGuarded(ID, [&] { update(*this); }); });
  return false;
}

}  // namespace Cooldown

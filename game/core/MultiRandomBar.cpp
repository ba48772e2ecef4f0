// MultiRandomBar: the arrow sweeps on an endless linear back-and-forth tween; the nearest stop is measured after each frame.
#include "game/core/MultiRandomBar.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace Gravelhorn::Random {

namespace {
// Upper bound the nearest-stop search starts from. A stop at this distance or beyond never wins
// the comparison, and the search then falls back to the first live stop.
constexpr double kFarAway = 2147483648.0;
}

MultiRandomBar::MultiRandomBar() { Wants(Engine::TickAfterFrame); }

void MultiRandomBar::SetChangeListener(std::function<void()> changeListener) { chanceAction = std::move(changeListener); }

// The flag covers a stop requested before OnFirstFrame has made the tween: OnFirstFrame reads it
// and pauses the new sweep at once.
void MultiRandomBar::StopArrow() {
  _stopped = true;
  _tweenerCore.Pause();
}

std::optional<MultiPos> MultiRandomBar::GetCurrentPos() const {
  // multiPos is public and may have shrunk since the index was recorded, so the index is checked
  // before use; a stale one falls back to a fresh measurement.
  if (lastPos && *lastPos < multiPos.size()) return multiPos[*lastPos];
  return GetNearPos();
}

std::optional<MultiPos> MultiRandomBar::GetNearPos() const {
  const std::optional<size_t> nearest = NearestIndex();
  if (!nearest) return std::nullopt;
  return multiPos[*nearest];
}

void MultiRandomBar::OnFirstFrame() {
  if (multiPos.empty()) {
    Rt().GetLog().Error("MultiRandomBar on '" + GetNode().Path() + "' has no stops: the arrow stays put");
    return;
  }
  if (!ArrowIsLive()) return;
  const std::optional<size_t> first = FirstLiveStop();
  if (!first) return;  // every stop is gone; StopIsLive said so
  const float fromX = multiPos[*first].pos->Position().x;
  // LastLiveStop needs no check here: a first live stop exists, so the backward search finds at
  // least that one. With a single live stop both ends are equal and the arrow has nowhere to go.
  const float toX = multiPos[*LastLiveStop()].pos->Position().x;
  Engine::Vec3 at = arrow->Position();
  at.x = fromX;
  arrow->SetPosition(at);
  // Written as a negation so that NaN is refused along with zero and negatives. The arrow has
  // already been placed, so it rests at the first stop.
  if (!(speed > 0)) {
    Rt().GetLog().Error("MultiRandomBar on '" + GetNode().Path() + "': speed must be above 0, got " + fmt::format("{}", speed));
    return;
  }
  // linear from the first stop's x to the last stop's and back, `speed` seconds each way, forever
  _tweenerCore = Engine::Tweens::Of(Rt())
                     .MoveAxis(*arrow, Engine::Axis::X, toX, speed)
                     .Ease(Engine::Ease::Linear)
                     .Loops(-1, Engine::LoopMode::Yoyo)
                     .Owner(*this);
  if (_stopped) _tweenerCore.Pause();  // stopped before it ever ran: the arrow waits at the first stop
}

void MultiRandomBar::OnAfterFrame(float) {
  const std::optional<size_t> nearest = NearestIndex();
  if (!nearest || nearest == lastPos) return;
  // Recorded before the listener runs, so a listener that calls GetCurrentPos gets the new stop
  // and not the previous one.
  lastPos = nearest;
  Rt().GetLog().Info(fmt::format("Multi value: {}", multiPos[*nearest].multiValue));
  if (chanceAction) chanceAction();
}

// With stops at x 0, 100 and 200 on one line and the arrow at 130, the distances are 130, 30 and
// 70, so index 1 wins. At 150 the last two tie at 50 and the strict comparison keeps the lower
// index, 1. Distance is measured on all axes, so a stop's offset from the arrow's line counts too.
std::optional<size_t> MultiRandomBar::NearestIndex() const {
  if (multiPos.empty()) return std::nullopt;
  if (!ArrowIsLive()) return std::nullopt;
  const Engine::Vec3 arrowAt = arrow->Position();
  std::optional<size_t> nearest = FirstLiveStop();
  double best = kFarAway;
  for (size_t i = 0; i < multiPos.size(); ++i) {
    if (!StopIsLive(i)) continue;
    const double distance = Engine::Distance(multiPos[i].pos->Position(), arrowAt);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

std::optional<size_t> MultiRandomBar::FirstLiveStop() const {
  for (size_t i = 0; i < multiPos.size(); ++i)
    if (StopIsLive(i)) return i;
  return std::nullopt;
}

std::optional<size_t> MultiRandomBar::LastLiveStop() const {
  // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and an
  // empty list never wraps around.
  for (size_t i = multiPos.size(); i-- > 0;)
    if (StopIsLive(i)) return i;
  return std::nullopt;
}

bool MultiRandomBar::ArrowIsLive() const {
  if (arrow) return true;
  Rt().GetLog().ErrorOnce(fmt::format("MultiRandomBar#{} arrow", CreationIndex()),
                          fmt::format("MultiRandomBar on '{}' has no arrow", GetNode().Path()));
  return false;
}

bool MultiRandomBar::StopIsLive(size_t index) const {
  if (multiPos[index].pos) return true;
  Rt().GetLog().ErrorOnce(fmt::format("MultiRandomBar#{} stop {}", CreationIndex(), index),
                          fmt::format("MultiRandomBar on '{}': stop {} has no position node, it is skipped",
                                      GetNode().Path(), index));
  return false;
}

}  // namespace Gravelhorn::Random

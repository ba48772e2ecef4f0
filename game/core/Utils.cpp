// Utils: function-local caches reset through ProcessState, fmt for number text, the running game's Rng for rolls.
#include "game/core/Utils.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/view/View.h"
#include "engine/view/ViewCamera.h"

namespace {
// Copies the eight bytes of the double into an integer, because reading them through a cast
// pointer would break the language's aliasing rules. 0.0 gives 0 and -0.0 gives only the top bit
// set, so two values that compare equal still come out different.
uint64_t BitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
}  // namespace

// std::map needs a strict order. With a plain a < b a NaN would count as equal to every key and
// could return another number's entry. The order of the bits is not numeric: negatives come after
// positives, which is harmless because the caches are only looked up, not walked.
bool Utils::ExactRealLess::operator()(double a, double b) const { return BitsOf(a) < BitsOf(b); }

Utils::Caches& Utils::Cached() {
  static Caches caches;
  static const bool registered = [] {
    // Registered once, on the first call. The lambda needs no capture because caches is static. A
    // reset empties all three maps, so a reference handed out earlier must not be kept across it.
    Engine::ProcessState::OnReset("Utils", [] { caches = Caches{}; });
    return true;
  }();
  (void)registered;
  return caches;
}

const std::string& Utils::IntToString(int value) {
  auto& cache = Cached()._intToString;
  auto it = cache.find(value);
  // The text is made only on a miss. Adding entries to this map does not move the strings it
  // already holds, so references returned before stay valid.
  if (it == cache.end()) it = cache.emplace(value, fmt::format("{}", value)).first;
  return it->second;
}

const std::string& Utils::FloatToString(double value) {
  auto& cache = Cached()._floatToString;
  auto it = cache.find(value);
  // The key is the value, not its text: 1.5 and 1.501 take two entries that both read "1.50".
  if (it == cache.end()) it = cache.emplace(value, Engine::FixedText(value, 2)).first;
  return it->second;
}

const Engine::WaitGameSeconds& Utils::GetWait(double time) {
  auto& cache = Cached()._waitForSeconds;
  auto it = cache.find(time);
  if (it == cache.end()) it = cache.emplace(time, Engine::WaitGameSeconds{time}).first;
  return it->second;
}

// The action is taken by value so that it lives in the coroutine and is still there after the
// wait, when the caller's own copy may be gone.
Engine::Routine Utils::WaitForAction(std::function<void()> action, double time) {
  co_await GetWait(time);
  if (action) action();
}

bool Utils::RandomValue(double value) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!rt) {
    Engine::CurrentLog().Error("Utils.RandomValue(" + Engine::RealToText(value) + "): no running game to draw from");
    return false;
  }
  // At 25 a draw of 25 succeeds and one of 25.1 fails. 100 or more succeeds on every draw, a
  // negative value or NaN on none.
  return rt->GetRng().RealIn(0, 100) <= value;
}

void Utils::DeleteChilden(Engine::Node& t) { t.DiscardChildren(); }

void Utils::SetGameLayerRecursive(Engine::Node& go, int layer) {
  // a node's collision shapes take its layer, so this sets the collision layer too
  go.SetLayerDeep(layer, Engine::Inactive::Include);
}

void Utils::SetLayerAllChildren(Engine::Node& root, int layer) { root.SetLayerDeep(layer, Engine::Inactive::Include); }

Engine::ViewCamera* Utils::MainCamera(const char* caller) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  // No running game and no camera both end as null here, so the one error line below covers both.
  Engine::ViewCamera* camera = rt ? Engine::View::Of(*rt).MainCamera() : nullptr;
  if (!camera) Engine::CurrentLog().Error(std::string("Utils.") + caller + ": there is no main camera");
  return camera;
}

std::optional<Engine::Vec2> Utils::GetWorldPositionOfCanvasElement(const Engine::UiBox& element) {
  Engine::ViewCamera* camera = MainCamera("GetWorldPositionOfCanvasElement");
  if (!camera) return std::nullopt;
  // The UI is the one of the element's own runtime, while the camera comes from the current one.
  // The depth of the result is dropped.
  const Engine::Vec3 world = Engine::Ui::Of(element.Rt()).UiPointToWorld(element, *camera);
  return Engine::Vec2{world.x, world.y};
}

std::optional<Engine::Vec3> Utils::GetWorldPositionOfCanvasElement(const Engine::Vec3& screenPoint) {
  Engine::ViewCamera* camera = MainCamera("GetWorldPositionOfCanvasElement");
  if (!camera) return std::nullopt;
  return camera->ScreenToWorld(screenPoint);
}

std::optional<Engine::Vec3> Utils::GetCanvasPositionOfPosition(const Engine::Vec3& worldPoint) {
  Engine::ViewCamera* camera = MainCamera("GetCanvasPositionOfPosition");
  if (!camera) return std::nullopt;
  return camera->WorldToScreen(worldPoint);
}

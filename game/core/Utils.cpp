// Utils: function-local caches reset through ProcessState, fmt for number text, the running game's Rng for rolls.
#include "game/core/Utils.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace {
uint64_t BitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
}  // namespace

bool Utils::ExactRealLess::operator()(double a, double b) const { return BitsOf(a) < BitsOf(b); }

Utils::Caches& Utils::Cached() {
  static Caches caches;
  static const bool registered = [] {
    Engine::ProcessState::OnReset("Utils", [] { caches = Caches{}; });
    return true;
  }();
  (void)registered;
  return caches;
}

const std::string& Utils::IntToString(int value) {
  auto& cache = Cached()._intToString;
  auto it = cache.find(value);
  if (it == cache.end()) it = cache.emplace(value, fmt::format("{}", value)).first;
  return it->second;
}

const std::string& Utils::FloatToString(double value) {
  auto& cache = Cached()._floatToString;
  auto it = cache.find(value);
  if (it == cache.end()) it = cache.emplace(value, Engine::FixedText(value, 2)).first;
  return it->second;
}

const Engine::WaitGameSeconds& Utils::GetWait(double time) {
  auto& cache = Cached()._waitForSeconds;
  auto it = cache.find(time);
  if (it == cache.end()) it = cache.emplace(time, Engine::WaitGameSeconds{time}).first;
  return it->second;
}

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
  return rt->GetRng().RealIn(0, 100) <= value;
}

void Utils::DeleteChilden(Engine::Node& t) { t.DiscardChildren(); }

void Utils::SetGameLayerRecursive(Engine::Node& go, int layer) {
  // the collision layer follows the display layer once nodes have colliders
  go.SetLayerDeep(layer, Engine::Inactive::Include);
}

void Utils::SetLayerAllChildren(Engine::Node& root, int layer) { root.SetLayerDeep(layer, Engine::Inactive::Include); }

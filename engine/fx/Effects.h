// Moves every particle emitter of a runtime on, in the motion pass (7) next to the animation
// players, and dispatches the homing arrivals that came due once all emitters have moved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fx/FxEmitter.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Runtime;

class Effects final : public EngineSystem {
 public:
  static Effects& Of(Runtime& runtime);

  void Add(FxEmitter& emitter);
  void OnMotion(Runtime& runtime, float dt) override;

 private:
  std::vector<Ref<FxEmitter>> _emitters;
  std::vector<FxEmitter::Arrival> _due;
  int64_t _lastRealNanos = -1;
};

}  // namespace Engine

// The flight is a jump tween and a scale tween owned by the effect; the jump's end reports the arrival.
#include "game/ui/MoveToCanvasEffect.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/view/View.h"

void MoveToCanvasEffect::Initialize(const Engine::UiBox& ui, Arrived onComplete) {
  Engine::ViewCamera* camera = Engine::View::Of(Rt()).MainCamera();
  if (!camera) {
    Rt().GetLog().Error("MoveToCanvasEffect on '" + GetNode().Path() + "': there is no main camera to find '" +
                        ui.GetNode().Path() + "' in the world; not moved");
    return;
  }
  Fly(Engine::Ui::Of(Rt()).UiPointToWorld(ui, *camera), std::move(onComplete));
}

void MoveToCanvasEffect::Initialize(const Engine::Vec3& pos, Arrived onComplete) {
  std::vector<Engine::Body*> bodies;
  GetNode().GetAll(bodies);
  for (Engine::Body* body : bodies) body->Remove();
  Fly(pos, std::move(onComplete));
}

void MoveToCanvasEffect::Fly(const Engine::Vec3& to, Arrived onComplete) {
  _jump.Cancel();
  _shrink.Cancel();
  auto& tweens = Engine::Tweens::Of(Rt());
  // made before the jump, so its last write lands before the arrival is reported
  _shrink = tweens.Scale(GetNode(), {kEndScale, kEndScale, kEndScale}, kSeconds);
  _shrink.Owner(*this);
  _jump = tweens.Jump(GetNode(), to, kJumpPower, kJumps, kSeconds);
  _jump.Owner(*this).OnDone([this, done = std::move(onComplete)] {
    if (done) done(GetNode());
  });
}

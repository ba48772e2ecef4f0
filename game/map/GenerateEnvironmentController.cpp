// Pieces come from the scene's templates by the game's random source and are moved, not remade, when recycled.
#include "game/map/GenerateEnvironmentController.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"
#include "game/map/GenerateMapController.h"

// Lays randomly chosen scenery pieces end to end towards negative z, then keeps the strip going by
// moving passed pieces to its far end. OnFirstFrame registers with the follow camera and calls
// Initialize, which lays the strip and stores the camera position. ExecuteMoveCamera measures the
// advance from that stored position and runs RecycleSide on both lists. The lists must stay
// ordered front to back, because recycling looks only at their two ends.
const Engine::Node* GenerateEnvironmentController::CameraNode() const {
  const Engine::ViewCamera* camera = Engine::View::Of(Rt()).MainCamera();
  return camera ? &camera->GetNode() : nullptr;
}

void GenerateEnvironmentController::OnFirstFrame() {
  if (GenerateMapController* map = GenerateMapController::Instance()) map->generateEnvironment = this;
  CameraFollow::Register(*this);
  Initialize();
}

void GenerateEnvironmentController::Initialize() {
  GetNode().DiscardChildren();
  leftEnvironments.clear();
  rightEnvironments.clear();
  GenerateEnvironment(kStripStart, kStripEnd, kStripWidth);
  if (const Engine::Node* camera = CameraNode()) {
    lastCameraPosition = camera->Position();
  } else {
    Rt().GetLog().Error("GenerateEnvironmentController.Initialize: no camera; recycling counts from the origin");
    lastCameraPosition = Engine::Vec3::Zero();
  }
  GetNode().SetPosition(Engine::Vec3::Zero());
}

void GenerateEnvironmentController::GenerateEnvironment(const Engine::Vec3& start, const Engine::Vec3& end,
                                                        float /*width*/) {
  if (_environmentInformations.empty()) {
    Rt().GetLog().Error("GenerateEnvironmentController.GenerateEnvironment: no scenery templates; nothing laid");
    return;
  }
  auto& rng = Rt().GetRng();
  const int count = static_cast<int>(_environmentInformations.size());
  // Here s is the length laid so far, and a piece starts at start.z - s. With end.z 100 and pieces
  // 40 long, pieces start at 0, 40 and 80, and the loop ends at 120, so the strip may run past the
  // end.
  for (float s = 0; s <= end.z;) {
    const auto& chosen = _environmentInformations[static_cast<size_t>(rng.IntIn(0, count))];
    if (!chosen) {
      Rt().GetLog().Error(
          "GenerateEnvironmentController.GenerateEnvironment: a scenery template is missing; laying stopped");
      return;
    }
    Engine::SpawnOptions options;
    options.parent = &GetNode();
    Engine::Node* made = Rt().Spawn(*chosen, options);
    EnvironmentInformation* piece = made ? made->Get<EnvironmentInformation>() : nullptr;
    if (!piece || piece->height <= 0) {
      Rt().GetLog().Error(fmt::format(
          "GenerateEnvironmentController.GenerateEnvironment: '{}' {}; laying stopped at {}", chosen->path,
          !made ? "could not be made" : (!piece ? "has no EnvironmentInformation" : "has a height <= 0"), s));
      // This piece is not in the list yet, so it is discarded here; pieces laid earlier stay in
      // place.
      if (made) made->Discard();
      return;
    }
    const Engine::Vec3 own = made->Position();  // the template's own height above the ground
    made->SetPosition(Engine::Vec3{start.x, own.y, start.z - s});
    rightEnvironments.emplace_back(piece);
    // The second test catches a height so small that adding it to the float s changes nothing,
    // which would keep the loop from advancing. The piece just laid is kept in either case.
    if (rightEnvironments.size() >= kMaxPieces || s + piece->height <= s) {
      Rt().GetLog().Error(fmt::format(
          "GenerateEnvironmentController.GenerateEnvironment: '{}' is too short to fill {} units; laying stopped at {}",
          chosen->path, end.z, s));
      return;
    }
    s += piece->height;
  }
}

void GenerateEnvironmentController::SetMountainPosition(bool enable) {
  if (!mountain) {
    Rt().GetLog().Error("GenerateEnvironmentController.SetMountainPosition: no mountain set");
    return;
  }
  mountain->SetOn(enable);
  const Engine::Node* camera = CameraNode();
  if (!camera) {
    Rt().GetLog().Error("GenerateEnvironmentController.SetMountainPosition: no camera; the mountain stays where it is");
    return;
  }
  Engine::Vec3 at = mountain->Position();
  // Only z follows the camera: at camera z -10 the mountain stands at -38, with its own x and y.
  at.z = camera->Position().z - kMountainDistance;
  mountain->SetPosition(at);
}

void GenerateEnvironmentController::ExecuteMoveCamera(const Engine::Vec3& /*pos*/, float /*duration*/) {
  const Engine::Node* camera = CameraNode();
  if (!camera) return;  // nothing to follow; Initialize has said so
  const Engine::Vec3 now = camera->Position();
  // Forward is towards negative z. From a stored z of 0, a camera at -30 does nothing and one at
  // -31 recycles; the next recycling then needs a z below -61.
  if (!(now.z < lastCameraPosition.z - kRecycleDistance)) return;
  lastCameraPosition = now;
  RecycleSide(leftEnvironments);
  RecycleSide(rightEnvironments);
}

void GenerateEnvironmentController::RecycleSide(std::vector<Engine::Ref<EnvironmentInformation>>& side) {
  // Pieces that are gone must leave the list first, because the loop below uses the front and back
  // without testing them.
  std::erase_if(side, [](const Engine::Ref<EnvironmentInformation>& piece) { return !piece; });
  const size_t count = side.size();
  // The count is taken before the loop, so a piece moves at most once per call, even when the
  // camera has passed the whole strip.
  for (size_t i = 0; i < count; ++i) {
    Engine::Node& front = side.front()->GetNode();
    const Engine::Vec3 at = front.Position();
    // The list runs front to back, so the first piece still beyond the camera means the rest are
    // too.
    if (at.z < lastCameraPosition.z) break;
    const EnvironmentInformation& back = *side.back();
    const float backZ = back.GetNode().Position().z;
    // The back is looked up afresh on each turn, since the piece moved last is now the back. With
    // the back at z -80 and 40 long, the front piece goes to -120.
    front.SetPosition(Engine::Vec3{at.x, at.y, backZ - back.height});
    Engine::Ref<EnvironmentInformation> moved = side.front();
    side.erase(side.begin());
    side.push_back(std::move(moved));
  }
}

// Steps snap onto a destination within reach; facing skips a zero direction.
#include "game/characters/StateMotion.h"

#include "game/characters/ObjectStateManager.h"
#include "game/config/CharacterData.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetObject.h"

namespace StateMotion {

namespace {
// Closer than this the direction to a point is noise, not a heading.
constexpr float kFacingEpsilon = 1e-5f;
}  // namespace

// Helpers without state of their own: StepLength turns speed and frame time into a distance, and
// StepToward spends it on the node. With speed 1.5, rate 2 and a 0.02 s frame the step is 0.06.
float StepLength(const DataLoader::Runtime::ObjectData* data, float rate, float dt) {
  if (!data) return 0;
  return static_cast<float>(data->info.speed) * rate * dt;
}

void StepToward(Engine::Node& node, const Engine::Vec3& destination, float step) {
  const Engine::Vec3 from = node.Position();
  const Engine::Vec3 way = destination - from;
  const float distance = Engine::Length(way);
  // The zero test keeps the division below from running on a zero length even if the step is
  // negative.
  if (distance <= step || distance == 0) {
    if (from != destination) node.SetPosition(destination);
    return;
  }
  node.SetPosition(from + way * (step / distance));
}

void Face(Engine::Node& node, const Engine::Vec3& point) {
  if (Engine::Length(point - node.Position()) <= kFacingEpsilon) return;
  node.LookAt(point);
}

void FaceFlat(Engine::Node& node, const Engine::Vec3& point) {
  if (Engine::Length(point - node.Position()) <= kFacingEpsilon) return;
  node.LookAt(point);
  const Engine::Vec3 euler = node.Euler();
  node.SetEuler({0, euler.y, euler.z});
}

Engine::Vec3 TargetPoint(const TargetInfo& info) { return info.target ? info.target->Position() : info.pos; }

Engine::Vec3 PathPoint(const TargetInfo& info) {
  return info.type != TargetType::Hole && info.target ? info.target->Position() : info.pos;
}

// Judges the controller's current target, not one held by the calling state. On false the
// controller has already been switched, so the caller must return without switching again.
bool CheckTarget(ObjectStateManager& objectState) {
  const TargetInfo& current = objectState.TargetFinding();
  const auto* target = current.target ? current.target->Get<TargetObject>() : nullptr;
  if (target && target->CanTakeDamage()) return true;
  objectState.SwitchState(objectState.GetState(ObjectState::MoveFindTarget), ObjectState::MoveFindTarget);
  return false;
}

float StartDepth(const Engine::Node& node) {
  // Without a map the walker's own depth serves as the line, so a path walk starts with no move in
  // depth.
  if (auto* builder = GenerateMapController::Instance()) return builder->GetStartPosition().z;
  return node.Position().z;
}

}  // namespace StateMotion

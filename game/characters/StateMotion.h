// What the walking states share: the step toward a point at a rate of the walking speed, the
// two ways of facing a point, the target's point and the arrival check on a struck target.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "game/map/TargetInfo.h"

namespace DataLoader::Runtime {
struct ObjectData;
}
class ObjectStateManager;

namespace StateMotion {

// info.speed x rate x the frame's game time; 0 without level data.
float StepLength(const DataLoader::Runtime::ObjectData* data, float rate, float dt);
// Moves the node `step` along the straight line to destination, or onto it when it lies
// within `step` (or the node is there already).
void StepToward(Engine::Node& node, const Engine::Vec3& destination, float step);
// Turns the node at once to look at point. A point at the node's own position keeps the
// rotation: there is no direction to face.
void Face(Engine::Node& node, const Engine::Vec3& point);
// Face, then the pitch back to 0 (yaw and roll kept): the walker stays upright.
void FaceFlat(Engine::Node& node, const Engine::Vec3& point);
// The point on the ground below p: (p.x, 0, p.z).
constexpr Engine::Vec3 Ground(const Engine::Vec3& p) { return {p.x, 0, p.z}; }
// Where a target is: its scene object's position while it exists, else the stored point.
Engine::Vec3 TargetPoint(const TargetInfo& info);
// Where a path leads: the stored point for a Hole (a spot, even when it names an object),
// else as TargetPoint.
Engine::Vec3 PathPoint(const TargetInfo& info);
// The controller's current target exists and can still take damage. If not, switches the
// controller to what it serves for MoveFindTarget (not forced) and answers false.
bool CheckTarget(ObjectStateManager& objectState);
// The start line's depth: z of the map's start position (the node's own z without a map).
float StartDepth(const Engine::Node& node);

}  // namespace StateMotion

// A member of the follow camera: something that keeps its place relative to the camera and
// is moved along whenever the camera moves (the crew, the inventory anchor, the scenery).
#pragma once

#include "engine/core/Math.h"

class ICameraMove {
 public:
  virtual ~ICameraMove() = default;
  // Move to pos (or only the parts of it the member follows) over duration seconds.
  virtual void ExecuteMoveCamera(const Engine::Vec3& pos, float duration) = 0;
  // Where the member stands now; a member still moving is snapped to its end first.
  virtual Engine::Vec3 GetMemberPosition() = 0;
};

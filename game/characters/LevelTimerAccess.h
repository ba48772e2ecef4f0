// How the crew asks whether the level's mining phase is over: the level timer's answer, or,
// without a level timer in the scene, its accessor's "LevelTimerPresenter == null" line and
// "not timed out".
#pragma once

struct LevelTimerAccess {
  static bool IsTimeOut();
};

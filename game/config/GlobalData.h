// Process-wide counters of the level being played, for analytics. `level` is the level the
// drop rates are read for and stays 1.
#pragma once

namespace DataLoader::Runtime {

struct GlobalData {
  static inline int level = 1;
  static inline double timeSpentPlay = 0;      // seconds played in the level
  static inline double levelCurrentPlay = 0;   // not used
  static inline double totalSpentSpeed = 0;    // money spent on each upgrade kind in the level
  static inline double totalSpentMinerInLevel = 0;
  static inline double totalSpentInCome = 0;
  static inline double totalTapCubeInLevel = 0;  // taps on cubes in the level

  // Sets every counter but level and levelCurrentPlay back to 0 (the next level starts).
  static void ResetParamLog();
  // Puts every counter back to its initial value at the process reset (the next game, tests).
  static void RegisterReset();
};

}  // namespace DataLoader::Runtime

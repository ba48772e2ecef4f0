// How the rest of the game reaches the first-level tutorial while it is not part of the game
// yet: it is an absent scene singleton, so every show or pass logs "TutorialController == null"
// and does nothing.
#pragma once

struct TutorialAccess {
  static void ShowTapToCube();
  static void PassTapToCube();
  static void ShowAddMiner();
  static void PassAddMiner();
  static void PassMergeMiner();
  static void ShowTapToCollection();
  static void HideTutorial();
};

// How the map shows the boss collection button on reaching level 2 while the gameplay
// display's button row is not part of the game yet: it is an absent scene singleton, so each
// call logs "UIGamePresenter == null".
#pragma once

struct UIGamePresenterAccess {
  static void ShowBossCollection();
};

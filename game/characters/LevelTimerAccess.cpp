// Asks the level timer's scene singleton; its accessor logs when there is none.
#include "game/characters/LevelTimerAccess.h"

#include "game/flow/LevelTimerPresenter.h"

bool LevelTimerAccess::IsTimeOut() {
  const UI::LevelTimerPresenter* timer = UI::LevelTimerPresenter::Instance();
  return timer && timer->IsTimeOut();
}

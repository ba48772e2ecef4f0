// The scene class of the level timer; everything lives in LevelTimerPresenter.
#pragma once

#include "game/flow/LevelTimerPresenter.h"

namespace UI {

class LevelTimer : public LevelTimerPresenter {};

}  // namespace UI

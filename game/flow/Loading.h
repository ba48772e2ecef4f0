// The scene class of the loading transition; everything lives in LoadingPresenter.
#pragma once

#include "game/flow/LoadingPresenter.h"

class Loading : public LoadingPresenter {};

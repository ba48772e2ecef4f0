// The missing singleton's line, the way the scene singleton accessor writes it.
#include "game/map/UIGamePresenterAccess.h"

#include "engine/core/Log.h"

void UIGamePresenterAccess::ShowBossCollection() { Engine::CurrentLog().Error("UIGamePresenter == null"); }

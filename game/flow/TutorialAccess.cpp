// Each call is one missing-singleton line, the way the scene singleton accessor writes it.
#include "game/flow/TutorialAccess.h"

#include "engine/core/Log.h"

namespace {
void Absent() { Engine::CurrentLog().Error("TutorialController == null"); }
}  // namespace

void TutorialAccess::ShowTapToCube() { Absent(); }
void TutorialAccess::PassTapToCube() { Absent(); }
void TutorialAccess::ShowAddMiner() { Absent(); }
void TutorialAccess::PassAddMiner() { Absent(); }
void TutorialAccess::PassMergeMiner() { Absent(); }
void TutorialAccess::ShowTapToCollection() { Absent(); }
void TutorialAccess::HideTutorial() { Absent(); }

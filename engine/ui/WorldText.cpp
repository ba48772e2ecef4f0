// World labels register with the interface system, which turns them to the camera.
#include "engine/ui/WorldText.h"

#include "engine/ui/Ui.h"

namespace Engine {

void WorldText::OnSwitchedOn() { Ui::Of(Rt()).Register(*this); }

void WorldText::OnSwitchedOff() { Ui::Of(Rt()).Unregister(*this); }

}  // namespace Engine

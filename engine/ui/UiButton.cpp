// Press dispatch through the signal; interactivity folds in the groups above.
#include "engine/ui/UiButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiGroup.h"

namespace Engine {

bool UiButton::Interactable() const { return Live() && interactive && UiGroup::InteractiveAt(GetNode()); }

bool UiButton::Press() {
  if (!Interactable()) return false;
  ++_presses;
  onPress.Emit();
  return true;
}

}  // namespace Engine

// The press is bound once through the button's signal and let go when the button goes away.
#include "game/economy/ItemUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// Ties a button's press to OnClickUpgrade for as long as the attachment lives: the first frame
// adds one listener, a press passes on the row last given to SetInformation, and discarding
// removes the listener by its id.
void ItemUpgrade::OnFirstFrame() { Initiation(); }

void ItemUpgrade::OnDiscarded() {
  if (_bound && btnCLick) btnCLick->RemovePress(_press);
  _bound = false;
}

void ItemUpgrade::Initiation() {
  // A second listener would run OnClickUpgrade twice for one press.
  if (_bound) return;
  if (!btnCLick) {
    Rt().GetLog().Error("ItemUpgrade on '" + GetNode().Path() + "': btnCLick is not set; the upgrade cannot be pressed");
    return;
  }
  // The listener holds a Ref rather than a bare this, so a press that comes after the attachment
  // is gone finds null and does nothing.
  Engine::Ref<ItemUpgrade> self(this);
  _press = btnCLick->AddPress([self] {
    if (ItemUpgrade* upgrade = self.Get()) upgrade->OnClickUpgrade();
  });
  _bound = true;
}

void ItemUpgrade::SetInformation(const PowerUpData& dataUpgrade) {
  dataFill = dataUpgrade;
  if (info) info->SetText(Engine::RealToText(dataUpgrade.value));
}

void ItemUpgrade::OnClickUpgrade() {
  if (onClickUpgrade) onClickUpgrade(dataFill, type);
}

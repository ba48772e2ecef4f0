// Reads the saved level and writes it and the one after it.
#include "game/ui/MinePopup.h"

#include "game/core/Utils.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"

namespace UI::Popup {

void MinePopup::InitializePopup(const std::any& /*data*/) {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves) return;
  auto* record = saves->LevelSaveData();
  if (!record) return;
  const int level = record->GetCurrentLevel();
  if (titleLevelText) titleLevelText->SetText(Utils::IntToString(level + 1));
  if (contentLevelText) contentLevelText->SetText(Utils::IntToString(level));
}

}  // namespace UI::Popup

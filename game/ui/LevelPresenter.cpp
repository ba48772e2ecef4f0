// Writes the level label from the saved level record at its first run and on "LevelChange".
#include "game/ui/LevelPresenter.h"

#include "engine/scene/Node.h"
#include "game/core/CallBackObserver.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"

namespace {
using Quillfen::DesignPattern::CallBackObserver;
// Keeps the label in step with the saved level by listening on the shared observer between first
// frame and discard. Both the first write and every event end in UpdateLevelText, which reads the
// level from the saves itself, so the event's data is ignored.
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}
}  // namespace

void LevelPresenter::OnFirstFrame() {
  if (!txtLevel) txtLevel = GetNode().Get<Engine::UiText>();
  Bus().AddObserver(Const::ObserverKey::LEVEL_CHANGE, CallBackObserver(this, &LevelPresenter::OnLevelChange));
  _subscribed = true;
  // The event only tells of later changes, so the starting level has to be written here.
  UpdateLevelText();
}

void LevelPresenter::OnDiscarded() {
  // A label discarded before its first frame never subscribed and has nothing to remove.
  if (_subscribed)
    Bus().RemoveObserver(Const::ObserverKey::LEVEL_CHANGE, CallBackObserver(this, &LevelPresenter::OnLevelChange));
  _subscribed = false;
}

void LevelPresenter::OnLevelChange(const std::any& /*data*/) { UpdateLevelText(); }

void LevelPresenter::UpdateLevelText() {
  if (!txtLevel) return;
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->LevelSaveData()) return;
  txtLevel->SetText(prefix + Utils::IntToString(saves->LevelSaveData()->GetCurrentLevel()));
}

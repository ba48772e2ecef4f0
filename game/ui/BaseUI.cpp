// Shows and hides a panel by switching its drawing surface, then runs its close action.
#include "game/ui/BaseUI.h"

#include "engine/scene/Node.h"

namespace UI::Presenter::Base {

void BaseUI::OnCreated() { Initiation(); }

void BaseUI::Initiation() { FindCanvas(); }

void BaseUI::FindCanvas() {
  if (!canvas) canvas = GetNode().FindBelow<Engine::UiSurface>(Engine::Inactive::Include);
}

void BaseUI::OnShow() {
  FindCanvas();
  if (canvas) canvas->SetEnabled(true);
}

void BaseUI::OnShow(std::function<void()> callback) {
  OnShow();
  onClosePopup = std::move(callback);
}

void BaseUI::OnShow(std::function<void(const std::any&)> /*callback*/) { OnShow(); }

void BaseUI::OnHide() {
  FindCanvas();
  if (canvas) canvas->SetEnabled(false);
  if (onClosePopup) onClosePopup();
}

}  // namespace UI::Presenter::Base

// Registration of the interface classes; their scene-set fields come from ENGINE_FIELDS.
#include "game/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/BaseUI.h"
#include "game/ui/GamePlayPresenter.h"
#include "game/ui/LevelPresenter.h"
#include "game/ui/MinePopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/PopupUpDateVersion.h"
#include "game/ui/TextPopup.h"
#include "game/ui/ToastPopup.h"

// Ties each interface class to the text name that scene and template files use for it. The names
// leave out the namespace, so classes from different namespaces share one set of names here.
void RegisterUiTypes(Engine::TypeRegistry& registry) {
  registry.Add<UI::Presenter::Base::BaseUI>("BaseUI");
  registry.Add<UI::Presenter::Base::PopupUI>("PopupUI");
  // PopupManager adds nothing to PopupUI but is a type of its own, so it gets its own entry.
  registry.Add<PopupManager>("PopupManager");
  registry.Add<ToastPopup>("ToastPopup");
  registry.Add<UI::Popup::TextPopup>("TextPopup");
  registry.Add<UI::Popup::MinePopup>("MinePopup");
  registry.Add<PopupUpDateVersion>("PopupUpDateVersion");
  registry.Add<GamePlayPresenter>("GamePlayPresenter");
  registry.Add<LevelPresenter>("LevelPresenter");
}

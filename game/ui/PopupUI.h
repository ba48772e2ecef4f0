// The popup manager: loads popups from "Popup/<name>" templates under itself, keeps the
// reusable ones to show again, hides every open popup and shows short toasts. It survives
// scene changes.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/ui/BasePopup.h"
#include "game/ui/BaseUI.h"

namespace UI::Presenter::Base {

class PopupUI : public BaseUI {
 public:
  // The one popup manager of the loaded scenes; logs "PopupUI == null" when there is none.
  static PopupUI* Instance() { return Quillfen::DesignPattern::SceneSingleton<PopupUI>::Instance(); }

  static constexpr const char* kPopupPath = "Popup/";
  static constexpr const char* kLogPrefix = "Popup name: ";

  // The reusable popups, in creation order.
  std::vector<Engine::Ref<BasePopup>> _popupPoolList;

  // Shows a popup of exactly type T: a hidden reusable one again, else a new one from
  // "Popup/" + popupName (T's name when empty). nullptr and an error line when the template
  // is missing or its popup is not a T.
  template <class T>
  T* ShowPopup(std::any data, bool isReusable, std::string popupName, std::function<void()> endShow) {
    static_assert(std::is_base_of_v<BasePopup, T>, "popups derive from BasePopup");
    return static_cast<T*>(ShowPopupOf(typeid(T), std::move(data), isReusable, std::move(popupName), std::move(endShow)));
  }
  // Hides every popup of the reuse list that is visible.
  void HideAllPopup();
  // A toast with the message; an empty message shows nothing.
  void ShowToast(std::string message);

 protected:
  void OnCreated() override;

 private:
  BasePopup* ShowPopupOf(const std::type_info& type, std::any data, bool isReusable, std::string popupName,
                         std::function<void()> endShow);
  BasePopup* MakePopup(const std::string& path, const std::type_info& type, const std::string& typeName);
  bool IsSecondManager() const;

  bool _second = false;  // a later manager, discarded: the first one kept across scenes stays
};

}  // namespace UI::Presenter::Base

// The scene class that holds the popup manager; everything lives in PopupUI.
class PopupManager : public UI::Presenter::Base::PopupUI {};

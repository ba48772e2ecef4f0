// Popups are template copies under the manager's node; the first hidden reusable one of the type is shown again.
#include "game/ui/PopupUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeFile.h"
#include "game/ui/ToastPopup.h"

namespace UI::Presenter::Base {

// Serves popups from one manager that outlives scene changes. ShowPopupOf first looks in
// _popupPoolList for a hidden popup of the wanted type; failing that, MakePopup spawns a template
// copy under this node and checks what it holds. Reusable popups join the pool, the others are
// marked to go once hidden. A later manager that finds an established one discards itself before
// any of its panel setup runs.
bool PopupUI::IsSecondManager() const {
  std::vector<PopupUI*> managers;
  Rt().FindAll(managers, Engine::Inactive::Include);
  return std::any_of(managers.begin(), managers.end(), [this](const PopupUI* other) {
    return other != this && other->Created() && !other->_second && !other->Removing();
  });
}

void PopupUI::OnCreated() {
  if (IsSecondManager()) {
    // a scene with its own manager entered again: the one kept across scenes goes on
    Rt().GetLog().Warning(fmt::format("A second PopupUI on '{}' is discarded; the first one stays", GetNode().Path()));
    // IsSecondManager skips managers with this mark, so one on its way out is never taken for the
    // established one.
    _second = true;
    GetNode().Discard();
    return;
  }
  BaseUI::OnCreated();
  Rt().KeepAcrossScenes(GetNode());
}

BasePopup* PopupUI::ShowPopupOf(const std::type_info& type, std::any data, bool isReusable, std::string popupName,
                                std::function<void()> endShow) {
  const std::string typeName = Engine::SimpleTypeName(type);
  // Popups discarded elsewhere leave empty references behind, which are cleared before the search.
  std::erase_if(_popupPoolList, [](const Engine::Ref<BasePopup>& kept) { return !kept; });
  if (isReusable) {
    for (const auto& kept : _popupPoolList) {
      BasePopup* popup = kept.Get();
      // The type must match exactly, so a derived popup is not reused for its base. One still
      // playing its hide counts as visible and is passed over too.
      if (popup && typeid(*popup) == type && !popup->IsVisible()) {
        popup->ShowPopup(data, std::move(endShow));
        return popup;
      }
    }
  }
  Rt().GetLog().Info(kLogPrefix + typeName);
  const std::string path = kPopupPath + (popupName.empty() ? typeName : popupName);
  BasePopup* popup = MakePopup(path, type, typeName);
  if (!popup) return nullptr;
  // Set up before showing: a popup without animations ends its show at once, and endShow may
  // already hide it or ask for another.
  popup->DiscardWhenHidden(!isReusable);
  if (isReusable) _popupPoolList.emplace_back(popup);
  popup->ShowPopup(data, std::move(endShow));
  return popup;
}

BasePopup* PopupUI::MakePopup(const std::string& path, const std::type_info& type, const std::string& typeName) {
  if (!Rt().GetAssets().Exists<Engine::TemplateAsset>(path)) {
    Rt().GetLog().Error(fmt::format("PopupUI: cannot show {}: there is no popup template '{}'", typeName, path));
    return nullptr;
  }
  Engine::SpawnOptions options;
  options.parent = &GetNode();
  options.local = true;
  options.position = Engine::Vec3{};
  Engine::Node* node = Rt().Spawn(path, options);
  if (!node) {
    Rt().GetLog().Error(fmt::format("PopupUI: cannot show {}: the popup template '{}' did not load", typeName, path));
    return nullptr;
  }
  auto* popup = node->Get<BasePopup>();
  if (!popup || typeid(*popup) != type) {
    Rt().GetLog().Error(fmt::format("PopupUI: cannot show {}: the popup template '{}' holds {}", typeName, path,
                                    popup ? popup->ClassName() : std::string("no popup")));
    // The copy is already under the manager, so a refused one must be removed here.
    node->Discard();
    return nullptr;
  }
  return popup;
}

void PopupUI::HideAllPopup() {
  const auto kept = _popupPoolList;  // a hide may show or make popups
  for (const auto& ref : kept) {
    BasePopup* popup = ref.Get();
    // Only pooled popups are reached; those shown as not reusable stay up.
    if (popup && popup->IsVisible()) popup->HidePopup({}, false);
  }
}

void PopupUI::ShowToast(std::string message) {
  if (message.empty()) return;
  // A toast asked for while another is visible gets its own copy, and hidden ones are used again.
  ShowPopup<ToastPopup>(std::move(message), true, "", {});
}

}  // namespace UI::Presenter::Base

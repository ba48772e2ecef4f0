// The popup rules of the asset check, over the built (not live) nodes of each file.
#include "game/ui/PopupAssetRules.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLint.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenTrack.h"
#include "game/ui/BasePopup.h"

namespace {

using UI::Presenter::Base::BasePopup;

// Adds one rule to the asset check that tests popups in two passes. The first takes the popups
// found under a file's top nodes, in any folder, and wants animations with steps. The second runs
// only for files in the popup folder and looks at the top nodes themselves. Faults are logged and
// checking goes on, so one run can report several.
constexpr std::string_view kPopupFolder = "assets/Popup/";

// Searching backwards from position 0 can only match at the very start, which makes this a prefix
// test.
bool IsPopupTemplate(const std::string& file) { return file.rfind(kPopupFolder, 0) == 0; }

// "assets/Popup/MinePopup.json" -> "MinePopup"
std::string TemplateName(const std::string& file) {
  // Needs a path that passed IsPopupTemplate, since the prefix is cut by length alone. Only the
  // last extension goes: "assets/Popup/A.b.json" gives "A.b".
  std::string name = file.substr(kPopupFolder.size());
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

void CheckPopup(const std::string& file, const BasePopup& popup, Engine::Log& log) {
  const Engine::Node& node = popup.GetNode();
  std::vector<Engine::TweenTrack*> tracks;
  node.GetAll(tracks);
  if (tracks.empty())
    log.Error(fmt::format("{}: node '{}': {} has no show animation (a TweenTrack on its node)", file, node.Path(),
                          popup.ClassName()));
  for (size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i]->steps.empty())
      log.Error(fmt::format("{}: node '{}': show animation {} of {} has no step", file, node.Path(), i,
                            popup.ClassName()));
}

void CheckPopups(const std::string& file, const std::vector<Engine::Node*>& tops, Engine::Log& log) {
  for (Engine::Node* top : tops) {
    std::vector<BasePopup*> popups;
    // Switched-off popups are included, so a hidden one is held to the same rules.
    top->FindAllBelow(popups, Engine::Inactive::Include);
    for (const BasePopup* popup : popups) CheckPopup(file, *popup, log);
  }
  if (!IsPopupTemplate(file)) return;
  for (Engine::Node* top : tops) {
    if (!top->OnSelf())
      log.Error(fmt::format("{}: node '{}': popup templates are saved switched on", file, top->Path()));
    const BasePopup* popup = top->Get<BasePopup>();
    if (!popup) {
      log.Error(fmt::format("{}: node '{}': a popup template holds its popup on its top node", file, top->Path()));
      continue;
    }
    // a template named after a popup class is what ShowPopup of that class loads
    const std::string name = TemplateName(file);
    // The name binds only when a class is registered under it; a template with any other name may
    // hold any popup class.
    if (Engine::TypeRegistry::Global().Find(name) && popup->ClassName() != name)
      log.Error(fmt::format("{}: node '{}': the template of {} holds {}", file, top->Path(), name, popup->ClassName()));
  }
}

}  // namespace

void AddPopupAssetRules() { Engine::AssetLint::AddRule("popup templates", CheckPopups); }

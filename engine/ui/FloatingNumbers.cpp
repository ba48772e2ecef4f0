// Floating numbers: spawn the style under the parent, place it, set its text, trace it.
#include "engine/ui/FloatingNumbers.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/NodeFile.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiText.h"

namespace Engine {

// Puts a copy of a style template under an interface element and gives it a position and a text.
// Only a failed spawn returns nullptr; a style without its box or label is logged, and the node
// still comes back, unplaced or with its text unset.
Node* FloatingNumbers::Spawn(const TemplateAsset& style, UiBox& parent, Vec2 anchored, std::string text) {
  Runtime& rt = parent.Rt();
  SpawnOptions options;
  options.parent = &parent.GetNode();
  options.local = true;
  Node* number = rt.Spawn(style, options);
  if (!number) return nullptr;
  if (auto* box = number->Get<UiBox>()) {
    box->anchored = anchored;
  } else {
    rt.GetLog().Error(fmt::format("Floating number style {} has no UiBox to place it with", style.label));
  }
  // Inactive nodes count in this search, so a label that is switched off still gets its text.
  if (auto* label = number->FindBelow<UiText>(Inactive::Include)) {
    label->SetText(text);
  } else {
    rt.GetLog().Error(fmt::format("Floating number style {} has no UiText to show '{}'", style.label, text));
  }
  rt.GetTrace().Record("floating", text);
  return number;
}

}  // namespace Engine

// Fills the labels that exist from the popup's text data.
#include "game/ui/TextPopup.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace UI::Popup {

void TextPopup::InitializePopup(const std::any& data) {
  const auto* text = std::any_cast<TextPopupData>(&data);
  if (!text) {
    Rt().GetLog().Error(fmt::format("TextPopup on '{}': the data is not a TextPopupData", GetNode().Path()));
    return;
  }
  if (title) title->SetText(text->title);
  if (message) message->SetText(text->message);
}

}  // namespace UI::Popup

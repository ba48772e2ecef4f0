// What a text popup shows: a title and a message.
#pragma once

#include <string>

namespace UI::Popup {

struct TextPopupData {
  std::string title;
  std::string message;
};

}  // namespace UI::Popup

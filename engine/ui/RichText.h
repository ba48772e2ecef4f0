// Rich text of labels: the text keeps its tags (<color=#CD0404>red</color>, <b>, <i>,
// <size=40>); the plain view drops them. Anything in angle brackets that is not one of
// these tags is ordinary text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::RichText {

struct Run {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  std::optional<float> size;
};

std::string Plain(std::string_view rich);
// The text cut where its style changes; `base` is the colour outside any colour tag.
std::vector<Run> Runs(std::string_view rich, Color base);
// "#RRGGBB", "#RRGGBBAA" or one of the names red, green, blue, white, black, yellow.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Engine::RichText

// The grammar of a block's state string: "<hp>-<drop ids, ','>-<amounts, ','>", for example
// "10-Stone,Gold-5" (10 hit points; Stone 5, Gold 0). Further '-' parts are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/map/ResourceStateData.h"

namespace ResourceStateMachine {

struct ResourceStateText {
  int hp = 0;
  std::vector<ResourceStateData> drops;  // empty ids left out; a missing amount is 0

  // Nothing, with the reason in `why`, unless the text has all three parts, whole-number hit
  // points above 0 and whole-number amounts.
  static std::optional<ResourceStateText> Parse(std::string_view text, std::string& why);
};

}  // namespace ResourceStateMachine

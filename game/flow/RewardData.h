// One reward line of a reward popup: the icon's sprite name, the amount and the effect played
// when it is paid. The game flow hands over the level's money as one line.
#pragma once

#include <cstdint>
#include <string>

struct RewardData {
  std::string icon;
  int32_t amount = 0;
  std::string effectPath;
};

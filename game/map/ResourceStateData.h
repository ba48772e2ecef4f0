// One drop of a block's damage state: the drop id (a pickup template and resource key) and its amount.
#pragma once

#include <string>

namespace ResourceStateMachine {

struct ResourceStateData {
  std::string id;
  int amount = 0;

  const std::string& ID() const { return id; }
  int Amount() const { return amount; }
};

}  // namespace ResourceStateMachine

// Something with hit points that takes a hit of some amount.
#pragma once

class ITakeDmg {
 public:
  virtual ~ITakeDmg() = default;
  virtual void TakeDmg(float value) = 0;
};

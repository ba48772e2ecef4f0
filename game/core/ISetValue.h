// Something whose amount is set right after it is made (a pickup's amount, a coin's price).
#pragma once

class ISetValue {
 public:
  virtual ~ISetValue() = default;
  virtual void SetValue(int value) = 0;
};

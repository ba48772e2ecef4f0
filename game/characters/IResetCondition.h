// Something whose trigger conditions can be put back to unmet.
#pragma once

class IResetCondition {
 public:
  virtual ~IResetCondition() = default;
  virtual void ResetCondition() = 0;
};

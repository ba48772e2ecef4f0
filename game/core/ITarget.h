// Anything that can be struck: blocks and targets.
#pragma once

class ITarget {
 public:
  virtual ~ITarget() = default;
  virtual void TakeDamage(float dmg, bool playEffect) = 0;
  virtual bool CanTakeDamage() const = 0;
};

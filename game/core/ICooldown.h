// What every countdown source shows the cooldown registry: its id and its duration.
#pragma once

#include <string>

namespace Cooldown {

class ICooldown {
 public:
  virtual ~ICooldown() = default;
  virtual const std::string& ID() const = 0;
  // Seconds.
  virtual float CooldownDuration() const = 0;
};

}  // namespace Cooldown

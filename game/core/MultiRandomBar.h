// The reward popup's multiplier bar: an arrow sweeps back and forth over a row of stops,
// and the stop nearest to the arrow is the multiplier the player would get now.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/tween/Tween.h"
#include "game/core/MultiPos.h"

namespace Engine {
class TypeRegistry;
}

namespace Gravelhorn::Random {

class MultiRandomBar : public Engine::Attachment {
 public:
  MultiRandomBar();

  Engine::Ref<Engine::Node> arrow;
  std::vector<MultiPos> multiPos;  // left to right along the bar
  float speed = 1;                 // seconds for one sweep from the first stop to the last
  std::function<void()> chanceAction;

  ENGINE_FIELDS(arrow, multiPos, speed)

  void SetChangeListener(std::function<void()> changeListener);
  // Pauses the arrow where it is.
  void StopArrow();
  // The stop found at the end of the last frame; before the first frame, the nearest one now.
  // Nothing when the bar has no usable stop.
  std::optional<MultiPos> GetCurrentPos() const;
  std::optional<MultiPos> GetNearPos() const;

 protected:
  void OnFirstFrame() override;
  void OnAfterFrame(float dt) override;

 private:
  std::optional<size_t> NearestIndex() const;
  std::optional<size_t> FirstLiveStop() const;
  std::optional<size_t> LastLiveStop() const;
  // False (and one error line per bar or stop) when the node is missing.
  bool ArrowIsLive() const;
  bool StopIsLive(size_t index) const;

  std::optional<size_t> lastPos;  // index into multiPos
  Engine::Tween _tweenerCore;     // the arrow's sweep
  bool _stopped = false;
};

}  // namespace Gravelhorn::Random

namespace Core {

// Adds "MultiRandomBar" so scene and template files can name it.
void RegisterUtilityTypes(Engine::TypeRegistry& registry);

}  // namespace Core

// The base of every fill bar (level timer, boss timer, boss health): keeps a value between a
// minimum and a maximum and animates the bar's fill towards the value's fraction; the concrete
// bar hears when each fill animation has ended. BaseClass is Engine::Attachment or a scene singleton base.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "game/ui/ProgressType.h"

namespace Base::UI {

namespace ProgressFill {
// The fill a value stands for: (value - min) / span for both kinds; a span of 0 is a full
// bar; the result is clamped to 0..1 and NaN is 0.
float FillOf(float value, float minValue, float span);
// The image on the bar's own node, or one error line naming the node.
Engine::UiImage* FindImage(Engine::Attachment& bar);
// A fill animation of the image from its present fill to target, owned by the bar; done runs
// at its end (each animation ends with its own call, also when several overlap).
Engine::Tween Animate(Engine::Attachment& bar, Engine::UiImage& image, float target, float seconds, bool useEase,
                      Engine::Ease ease, std::function<void()> done);
}  // namespace ProgressFill

template <class BaseClass = Engine::Attachment>
class ProgressController : public BaseClass {
  static_assert(std::is_base_of_v<Engine::Attachment, BaseClass>, "a bar is an attachment");

 public:
  float maxValue = 100;
  float minValue = 0;
  float currentValue = 100;
  Engine::Ref<Engine::UiImage> progressImage;  // set in the scene, else the image on this node
  ProgressType progressType = ProgressType::HP;
  float effectTime = 0.5f;  // seconds of AddProgress's fill animation
  Engine::Ease easeType = Engine::Ease::Linear;
  float maximumOffset = 100;  // maxValue - minValue: the span one full bar stands for
  bool isStop = false;
  ENGINE_FIELDS(maxValue, minValue, currentValue, progressImage, progressType, effectTime, easeType)

  float MaxValue() const { return maxValue; }
  float MinValue() const { return minValue; }
  float CurrentValue() const { return currentValue; }
  // The bar, looked up on this node the first time when the scene did not set it.
  Engine::UiImage* ProgressImage() {
    if (!progressImage) progressImage = ProgressFill::FindImage(*this);
    return progressImage.Get();
  }

  // Stores the range and the value, fills the bar at once and clears isStop.
  virtual void Initialize(float max, float min, float current) {
    maxValue = max;
    minValue = min;
    currentValue = current;
    maximumOffset = max - min;
    if (Engine::UiImage* image = ProgressImage()) image->SetFill(1);
    isStop = false;
  }
  // Down by value for HP, up for LOADING; animates the fill over effectTime with easeType.
  void AddProgress(float value) {
    currentValue += progressType == ProgressType::HP ? -value : value;
    StartFill(effectTime, true);
  }
  // Sets the value; animates the fill over 0.5 s with the default easing.
  void SetProgress(float value) {
    currentValue = value;
    StartFill(kSetProgressSeconds, false);
  }
  // The fill the current value stands for.
  float TargetFill() const { return ProgressFill::FillOf(currentValue, minValue, maximumOffset); }

  static constexpr float kSetProgressSeconds = 0.5f;

 protected:
  void OnFirstFrame() override { maximumOffset = maxValue - minValue; }
  // At the end of each fill animation.
  virtual void OnCompleteUpdateProgress() = 0;

  // Animates the fill towards the current value's fraction (easeType when useEase, else the
  // default easing); the animation, empty without an image.
  Engine::Tween StartFill(float seconds, bool useEase) {
    Engine::UiImage* image = ProgressImage();
    if (!image) return {};
    return ProgressFill::Animate(*this, *image, TargetFill(), seconds, useEase, easeType,
                                 [bar = Engine::Ref<ProgressController>(this)] {
                                   if (bar) bar->OnCompleteUpdateProgress();
                                 });
  }
};

}  // namespace Base::UI

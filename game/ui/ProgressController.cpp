// Fill animations are value tweens on the image's fill channel, owned by the bar.
#include "game/ui/ProgressController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace Base::UI::ProgressFill {

// Turns a bar's value into a fill fraction, finds the image that shows it and tweens that image's
// fill there, with the bar as the tween's owner. With minimum 20 and span 80, a value of 40 gives
// 0.25.
float FillOf(float value, float minValue, float span) {
  if (span == 0) return 1;
  const float fill = (value - minValue) / span;
  // Tested before the clamp: comparisons with NaN are false, so NaN would otherwise be returned as
  // it is.
  if (std::isnan(fill)) return 0;
  return fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

Engine::UiImage* FindImage(Engine::Attachment& bar) {
  Engine::UiImage* image = bar.GetNode().Get<Engine::UiImage>();
  if (!image) bar.Rt().GetLog().Error(bar.ClassName() + " on '" + bar.GetNode().Path() + "': no progress image");
  return image;
}

Engine::Tween Animate(Engine::Attachment& bar, Engine::UiImage& image, float target, float seconds, bool useEase,
                      Engine::Ease ease, std::function<void()> done) {
  Engine::Ref<Engine::UiImage> fillOf(image);
  Engine::Tween fill = Engine::Animate::Value(image.GetNode(), Engine::TweenChannel::Fill, image.Fill(), target,
                                              seconds, [fillOf](float value) {
                                                if (fillOf) fillOf->SetFill(value);
                                              });
  // Without useEase the given ease is ignored and the tween keeps its own default.
  if (useEase) fill.Ease(ease);
  fill.Owner(bar).OnDone(std::move(done));
  return fill;
}

}  // namespace Base::UI::ProgressFill

// The transition is one scale tween of the image's node, owned by the presenter; a new
// transition first finishes a running one, so no action handed over is ever lost.
#include "game/flow/LoadingPresenter.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace {
void SetShown(const Engine::Ref<Engine::UiImage>& image, bool shown) {
  if (image) image->GetNode().SetOn(shown);
}
}  // namespace

// The first image found is stored in loadingImage, so the search runs once. Inactive nodes are
// included because SetLoadingActive(false) switches this image's node off. The result is null when
// there is no image below.
Engine::UiImage* LoadingPresenter::LoadingImage() {
  if (!loadingImage) loadingImage = GetNode().FindBelow<Engine::UiImage>(Engine::Inactive::Include);
  return loadingImage.Get();
}

void LoadingPresenter::OnFirstFrame() {
  if (Engine::UiImage* image = LoadingImage()) image->catchesPointer = false;
}

void LoadingPresenter::SetLoadingActive(bool active) {
  SetShown(LoadingImage(), active);
  SetShown(bgImage, active);
}

// On null the action has already run, so callers just return and must not run it again.
Engine::UiImage* LoadingPresenter::ImageOrRun(const std::function<void()>& action) {
  Engine::UiImage* image = LoadingImage();
  if (!image) {
    Rt().GetLog().Error("LoadingPresenter on '" + GetNode().Path() + "': no loading image");
    if (action) action();
  }
  return image;
}

void LoadingPresenter::ShowLoading(float duration, std::function<void()> action) {
  Engine::UiImage* image = ImageOrRun(action);
  if (!image) return;
  // Finishing comes before the images are shown: a HideLoading still in progress ends by hiding
  // both, which would otherwise undo SetLoadingActive(true).
  _scale.Finish();
  image->catchesPointer = true;
  SetLoadingActive(true);
  _scale = Engine::Animate::Scale(image->GetNode(), Engine::Vec3{0, 0, 0}, duration);
  _scale.Ease(Engine::Ease::OutQuart).Owner(*this).OnDone(std::move(action));
}

void LoadingPresenter::HideLoading(float duration, std::function<void()> action) {
  Engine::UiImage* image = ImageOrRun(action);
  if (!image) return;
  _scale.Finish();
  image->catchesPointer = false;
  _scale = Engine::Animate::Scale(image->GetNode(), Engine::Vec3{kOpenScale, kOpenScale, kOpenScale}, duration);
  // The images stay on until the action has run. The action may destroy the presenter, so self is
  // checked again after it.
  _scale.Ease(Engine::Ease::InExpo).Owner(*this).OnDone([self = Engine::Ref<LoadingPresenter>(this), then = std::move(action)] {
    if (then) then();
    if (self) self->SetLoadingActive(false);
  });
}

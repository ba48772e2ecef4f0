// The loading transition: a full-screen image that closes over the screen (scaling to 0) while
// something is built behind it, and opens again (scaling up until it leaves the screen).
#pragma once

#include <functional>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "game/core/SceneSingleton.h"

class LoadingPresenter : public Quillfen::DesignPattern::SceneSingleton<LoadingPresenter> {
 public:
  static constexpr float kOpenScale = 150;

  Engine::Ref<Engine::UiImage> loadingImage;  // the transition image; the first image below when not set
  Engine::Ref<Engine::UiImage> bgImage;
  float time = 2;  // seconds before the game scene starts loading
  ENGINE_FIELDS(loadingImage, bgImage, time)

  // Blocks touches, shows both images and scales the transition image to 0 over duration
  // (quartic ease-out); then runs action, if given.
  void ShowLoading(float duration, std::function<void()> action = {});
  // Lets touches through, scales the transition image to 150 over duration (exponential
  // ease-in); then runs action, if given, and hides both images.
  void HideLoading(float duration, std::function<void()> action = {});
  void SetLoadingActive(bool active);

  Engine::UiImage* LoadingImage();

 protected:
  void OnFirstFrame() override;

 private:
  // The transition image; without one, an error line and the action at once (nothing to wait for).
  Engine::UiImage* ImageOrRun(const std::function<void()>& action);
  Engine::Tween _scale;
};

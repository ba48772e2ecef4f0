// The base of every popup: a template shown with its chain of prepared animations played
// forward one after another and hidden by playing the chain back, last animation first.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/UiButton.h"

namespace UI::Presenter::Base {

class PopupUI;

class BasePopup : public Engine::Attachment {
 public:
  // Optional: pressing it hides the popup.
  Engine::Ref<Engine::UiButton> closeButton;
  ENGINE_FIELDS(closeButton)

  // The show sequence: the prepared animations on the popup's own node, in order.
  std::vector<Engine::Ref<Engine::TweenTrack>> tweens;

  // Fills the popup from its data.
  virtual void InitializePopup(const std::any& data) = 0;
  // InitializePopup(data), switches the popup on and plays the chain from the first animation;
  // endShow (if any) runs when the last animation has played to its end.
  void ShowPopup(const std::any& data, std::function<void()> endShow);
  // Plays the chain back from the last animation; once the first is back at its start, runs
  // endHide (if any) and leaves the popup on or off as isActive says. Ignored while a hide runs.
  // A popup not kept for reuse is discarded once hidden.
  virtual void HidePopup(std::function<void()> endHide, bool isActive);

  // Switched on (shown, or on its way in or out).
  bool IsVisible() const;
  bool IsHiding() const { return _hiding; }
  // Set by the popup manager for popups it does not keep: they are discarded once hidden.
  void DiscardWhenHidden(bool discard) { _discardWhenHidden = discard; }

 protected:
  void OnCreated() override;
  // Marks a hide as running; false when one already runs (the caller then does nothing).
  bool BeginHide();
  // The chain played back, after BeginHide; for popups that play something of their own first.
  void HideSequence(std::function<void()> endHide, bool isActive);

 private:
  void ChainAnimations();
  void ShowEnded();
  void HideEnded();

  std::function<void()> _endShow;
  std::function<void()> _endHide;
  bool _endActive = false;
  bool _showing = false;
  bool _hiding = false;
  bool _chained = false;
  bool _discardWhenHidden = false;
};

}  // namespace UI::Presenter::Base

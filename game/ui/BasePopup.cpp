// Chains the popup's animations at creation: each end starts the next, each rewind the one before.
#include "game/ui/BasePopup.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace UI::Presenter::Base {

// Runs a popup's show and hide as a chain of animation callbacks steered by two flags. ShowPopup
// sets _showing and starts the first animation; HidePopup passes BeginHide, which swaps the flags,
// and HideSequence starts the last one backwards. Each callback checks its flag before going on,
// so an end signal from an abandoned direction has no effect. ShowEnded and HideEnded close the
// run and call the caller's action.
void BasePopup::OnCreated() {
  ChainAnimations();
  if (closeButton) {
    Engine::Ref<BasePopup> self(this);
    closeButton->AddPress([self] {
      if (self) self->HidePopup({}, false);
    });
  }
}

void BasePopup::ChainAnimations() {
  // ShowPopup calls this as well as OnCreated, so whichever comes first does the wiring. A second
  // pass would connect every listener twice.
  if (_chained) return;
  _chained = true;
  std::vector<Engine::TweenTrack*> found;
  GetNode().GetAll(found);
  tweens.assign(found.begin(), found.end());
  if (tweens.empty()) {
    Rt().GetLog().Error(fmt::format("{} on '{}' has no show animation: it shows and hides at once", ClassName(),
                                    GetNode().Path()));
    return;
  }
  Engine::Ref<BasePopup> self(this);
  const size_t last = tweens.size() - 1;
  // With three animations, showing runs 0, 1, 2, then ShowEnded; hiding runs 2, 1, 0, then
  // HideEnded. A single animation is both first and last and gets both end handlers.
  for (size_t i = 0; i < tweens.size(); ++i) {
    Engine::TweenTrack& track = *tweens[i];
    if (i < last) {
      Engine::Ref<Engine::TweenTrack> next = tweens[i + 1];
      track.doneForward.Connect([self, next] {
        if (self && self->_showing && next) next->PlayForward();
      });
    } else {
      track.doneForward.Connect([self] {
        if (self) self->ShowEnded();
      });
    }
    if (i > 0) {
      Engine::Ref<Engine::TweenTrack> previous = tweens[i - 1];
      track.doneBackward.Connect([self, previous] {
        if (self && self->_hiding && previous) previous->PlayBackward();
      });
    } else {
      track.doneBackward.Connect([self] {
        if (self) self->HideEnded();
      });
    }
  }
}

void BasePopup::ShowPopup(const std::any& data, std::function<void()> endShow) {
  ChainAnimations();
  _hiding = false;
  // Showing during a hide cancels that hide, and its end action is dropped without running.
  _endHide = nullptr;
  InitializePopup(data);
  GetNode().SetOn(true);
  _showing = true;
  _endShow = std::move(endShow);
  if (tweens.empty()) {
    ShowEnded();
    return;
  }
  // the last first, so start values shared by several animations end up as the first one's
  for (size_t i = tweens.size(); i-- > 0;)
    if (tweens[i]) tweens[i]->Rewind();
  if (tweens.front()) tweens.front()->PlayForward();
}

void BasePopup::HidePopup(std::function<void()> endHide, bool isActive) {
  if (!BeginHide()) return;
  HideSequence(std::move(endHide), isActive);
}

bool BasePopup::BeginHide() {
  if (_hiding) return false;
  _hiding = true;
  _showing = false;
  _endShow = nullptr;  // a show cut short never reports its end
  return true;
}

void BasePopup::HideSequence(std::function<void()> endHide, bool isActive) {
  _hiding = true;
  _endHide = std::move(endHide);
  _endActive = isActive;
  if (tweens.empty()) {
    HideEnded();
    return;
  }
  if (tweens.back()) tweens.back()->PlayBackward();
}

bool BasePopup::IsVisible() const { return GetNode().OnSelf(); }

void BasePopup::ShowEnded() {
  if (!_showing) return;
  _showing = false;
  // Emptied before the call, so the action can show or hide this popup again without its newly
  // stored action being lost.
  if (auto endShow = std::exchange(_endShow, nullptr)) endShow();
}

void BasePopup::HideEnded() {
  if (!_hiding) return;
  _hiding = false;
  if (auto endHide = std::exchange(_endHide, nullptr)) endHide();
  if (_hiding || _showing) return;  // the end action showed this popup again
  // Read after the end action, so the node is still on while that action runs.
  GetNode().SetOn(_endActive);
  if (_discardWhenHidden && !_endActive) GetNode().Discard();
}

}  // namespace UI::Presenter::Base

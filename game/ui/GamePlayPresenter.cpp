// Plays the panel animation lists either way, runs a caller's action at a rewind's end, writes the attempts.
#include "game/ui/GamePlayPresenter.h"

#include <fmt/format.h>

#include <utility>

#include "engine/scene/Node.h"

#include "game/save/AttemptLocalData.h"
#include "game/save/GameDataLoader.h"

void GamePlayPresenter::PlayAll(const std::vector<Engine::Ref<Engine::TweenTrack>>& animations, bool forward) {
  for (const auto& track : animations) {
    if (!track) continue;
    if (forward) track->PlayForward();
    else track->PlayBackward();
  }
}

void GamePlayPresenter::Forget(Engine::TweenTrack* track, Engine::ListenerId& wait) {
  if (wait && track) track->doneBackward.Disconnect(wait);
  wait = 0;
}

void GamePlayPresenter::WhenRewound(Engine::TweenTrack* track, std::function<void()> action,
                                    Engine::ListenerId& wait) {
  Forget(track, wait);
  if (!action) return;
  if (!track) {
    action();  // nothing to wait for: the panel is already where it goes
    return;
  }
  Engine::Ref<Engine::TweenTrack> watched(track);
  auto* slot = &wait;
  Engine::Ref<GamePlayPresenter> self(this);
  wait = track->doneBackward.Connect([self, watched, slot, action = std::move(action)] {
    if (!self) return;
    Forget(watched.Get(), *slot);
    action();
  });
}

void GamePlayPresenter::ShowMinerUI(std::function<void()> endAction) {
  Engine::TweenTrack* first = minerUIAnimations.empty() ? nullptr : minerUIAnimations.front().Get();
  WhenRewound(first, std::move(endAction), _minerShown);
  PlayAll(minerUIAnimations, false);
  UpdateAttemptText();
}

void GamePlayPresenter::HideMinerUI() {
  // a panel sent away again never finished coming in: its end action is dropped
  Forget(minerUIAnimations.empty() ? nullptr : minerUIAnimations.front().Get(), _minerShown);
  PlayAll(minerUIAnimations, true);
}

void GamePlayPresenter::ShowBossFighterUI() {
  isShowBossUI = true;
  PlayAll(bossFighterUIAnimations, true);
}

void GamePlayPresenter::HideBossFighterUI() {
  isShowBossUI = false;
  PlayAll(bossFighterUIAnimations, false);
}

void GamePlayPresenter::ShowBossIntro() {
  Forget(bossIntroduction.empty() ? nullptr : bossIntroduction.back().Get(), _introHidden);
  PlayAll(bossIntroduction, true);
}

void GamePlayPresenter::HideBossIntro(std::function<void()> action) {
  Engine::TweenTrack* last = bossIntroduction.empty() ? nullptr : bossIntroduction.back().Get();
  WhenRewound(last, std::move(action), _introHidden);
  PlayAll(bossIntroduction, false);
}

void GamePlayPresenter::UpdateAttemptText() {
  if (!attemptText) return;
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->AttemptLocalData()) return;
  const int count = saves->AttemptLocalData()->GetAttemptCount();
  // the label's own element goes (with its backing); on the display's node only the text does
  Engine::Node& label = attemptText->GetNode();
  if (&label == &GetNode()) attemptText->SetEnabled(count > 0);
  else label.SetOn(count > 0);
  if (count > 0) attemptText->SetText(fmt::format("Attempt: {}", count));
}

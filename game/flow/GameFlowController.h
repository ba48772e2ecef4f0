// The game scene's game flow: a won fight (reward after the mine popup), a lost fight (the lose
// popup, another attempt), the next level behind the loading transition, and the level reset
// that restarts the level timer.
#pragma once

#include <any>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/flow/BaseGameFlow.h"
#include "game/flow/RewardData.h"

namespace UI::Popup {
class MinePopup;
}

class GameFlowController : public Quillfen::GameFlow::BaseGameFlow {
 public:
  static constexpr double kMinePopupDelay = 0.1;
  static constexpr double kRewardDelay = 3;
  static constexpr double kLosePopupSeconds = 2;
  static constexpr const char* kLosePopup = "LosePopup";

  // True from the first "NextLevel" of a level until "ResetGame".
  bool isNextLevel = false;

  void OnNextLevel(const std::any& callBack);
  void OnResetLevel(const std::any& data);
  // One reward: the current level's money.
  std::vector<RewardData> GetLevelReward() const;

 protected:
  void OnCreated() override;
  void OnDiscarded() override;

  void OnWin() override;
  void OnDraw() override;
  void OnLose() override;
  void OnQuit() override;
  void OnContinue() override;

 private:
  Engine::Routine ShowWinPopups();
  Engine::Routine HideLosePopup(Engine::Ref<UI::Popup::MinePopup> losePopup);
};

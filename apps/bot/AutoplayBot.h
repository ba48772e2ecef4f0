// The autoplay bot: a quick, greedy player for headless runs. Through the real input path
// only, it taps the front blocks at a human rate, presses the cheapest upgrade it can afford
// and drags a miner onto another of its level; it notes what happened in a pacing report.
// After a level's mining phase it stands in for the boss fight (not built yet) by announcing
// the boss beaten and the next level, so a run can go on to later levels.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "apps/bot/PacingReport.h"
#include "engine/core/Math.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

class PowerUpPresenter;

namespace Bot {

struct BotOptions {
  double tapsPerSecond = 3;      // while the level is young
  double lateTapsPerSecond = 1.5;
  double lateAfter = 60;         // seconds into a level when the taps slow down
  double decideEvery = 0.25;     // seconds between looks at the upgrades and the crew
  double moneyEvery = 10;        // seconds between money samples in the report
  bool merge = true;
  bool buy = true;
  int levels = 1;                // mining phases to play
};

class AutoplayBot : public Engine::Attachment {
 public:
  BotOptions options;
  PacingReport report;

  // Every level asked for has had its mining phase.
  bool Finished() const { return _phase == Phase::Done; }

  void OnTimeOut(const std::any& data);
  void OnFightBoss(const std::any& data);
  void OnEndMap(const std::any& data);
  void OnResetGame(const std::any& data);
  void OnMerge(const std::any& data);
  void OnMoneyChanged(const std::any& data);

 protected:
  void OnCreated() override;
  void OnFrame(float dt) override;
  void OnDiscarded() override;

 private:
  enum class Phase { Mining, BossStandIn, WaitingForLevel, Done };

  void StartLevel(int level);
  double LevelTime() const;
  void ConfirmPurchase();
  void Tap(float dt);
  void Buy();
  bool Merge();
  std::optional<Engine::Vec2> ScreenOf(const Engine::Vec3& world) const;
  int64_t Money() const;
  int SavedLevel() const;
  void CountBlocks(int& left, int& inMap) const;

  // A purchase pressed and not yet seen on its button.
  struct PendingPurchase {
    Engine::Ref<PowerUpPresenter> button;
    int offeredLevel = 0;
    int64_t price = 0;
    uint64_t pressedAt = 0;
  };

  Phase _phase = Phase::Mining;
  std::optional<PendingPurchase> _pending;
  std::vector<Engine::Ref<PowerUpPresenter>> _buttons;
  double _levelStart = 0;
  double _nextDecision = 0;
  double _nextMoneySample = 0;
  double _tapBudget = 0;
  uint64_t _frame = 0;
  uint64_t _pointerFreeAt = 0;  // the frame from which the pointer is free again
  double _bossStandInAt = -1;
  std::optional<int64_t> _lastMoney;
  bool _subscribed = false;
};

}  // namespace Bot

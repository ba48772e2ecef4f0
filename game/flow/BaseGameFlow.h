// The base of the game flow: the process-wide outcome flags (at most one of win, lose and draw
// at a time; further outcomes are ignored until they are cleared) and the pause handling, with
// the outcome topics turned into calls of the concrete flow.
#pragma once

#include <any>

#include "engine/scene/Attachment.h"

namespace Quillfen::GameFlow {

class BaseGameFlow : public Engine::Attachment {
 public:
  static constexpr double kPhysicsStep = 0.02;

  static bool IsPause() { return Flags()._isPause; }
  static bool IsLose() { return Flags()._isLose; }
  static bool IsDraw() { return Flags()._isDraw; }
  static bool IsWin() { return Flags()._isWin; }

  // Topic handlers (the payload is ignored).
  void OnWin(const std::any& data);
  void OnLose(const std::any& data);
  void OnDraw(const std::any& data);
  void OnQuit(const std::any& data);
  void OnPause(const std::any& data);
  // The concrete resume, then time scale 1 and the 0.02 s physics step again, whatever happened.
  void OnContinue(const std::any& data);

 protected:
  // The shared flags, cleared by the process reset.
  struct OutcomeFlags {
    bool _isLose = false;
    bool _isDraw = false;
    bool _isWin = false;
    bool _isPause = false;
  };
  static OutcomeFlags& Flags();

  void OnCreated() override;
  void OnDiscarded() override;

  virtual void OnWin() = 0;
  virtual void OnDraw() = 0;
  virtual void OnLose() = 0;
  virtual void OnQuit() = 0;
  virtual void ResetGame();
  virtual void OnContinue() = 0;

 private:
  // Sets the flag and runs the outcome unless an outcome is already set.
  template <class Outcome>
  void TryOutcome(bool OutcomeFlags::*flag, Outcome&& outcome);
};

}  // namespace Quillfen::GameFlow

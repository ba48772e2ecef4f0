// The money counter: the one place through which gameplay adds and spends money. It keeps
// the total it is heading for, saves it at once, counts the label toward it and plays its
// highlight while money keeps changing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/UiText.h"
#include "game/core/SceneSingleton.h"

namespace DataLoader::Runtime::LocalData {
class MoneyLocalData;
}

class MoneyPresenter : public Quillfen::DesignPattern::SceneSingleton<MoneyPresenter> {
 public:
  static constexpr float kCountSeconds = 0.5f;

  Engine::Ref<Engine::UiText> txtMoney;  // the counter's label: plain digits
  float endTime = 3;                     // seconds the highlight stays after the last change
  ENGINE_FIELDS(txtMoney, endTime)

  // The highlight: the tween tracks on the counter and below, found at its first run.
  std::vector<Engine::Ref<Engine::TweenTrack>> animations;
  bool isRunning = false;  // from a change until the highlight goes back
  int32_t futureTotal = 0;  // the balance the counter is heading for
  int32_t lastMoney = 0;    // the saved balance last read by UpdateMoneyUI

  // Adds money (negative to spend; saturating at the 32-bit limits), saves the new total at
  // once and counts the label from what it shows to the total over 0.5 s.
  void SetMoney(int32_t money);
  // Reads the saved balance; when another part changed it (it differs from futureTotal),
  // shows it at once and heads for it from now on.
  void UpdateMoneyUI();
  // One step of the count: the value cut toward zero into the label.
  void UpdateMoneyUI(float money);

 protected:
  void OnFirstFrame() override;

 private:
  // The saved money record; nullptr (logged) when the saved-progress hub has none.
  DataLoader::Runtime::LocalData::MoneyLocalData* Record();
  // The number the label shows; futureTotal when it shows none (scene text before the first run).
  int32_t ShownMoney() const;
  void WriteLabel(int32_t money);
  Engine::Routine EndRoutine();

  std::vector<Engine::Tween> _counts;  // running counts of the label
  bool _balanceRead = false;           // futureTotal has been taken from the saved record
  std::optional<int32_t> _labelMoney;  // what WriteLabel last wrote, as a number and as text
  std::string _labelText;
};

// The scene class that holds the money counter; everything lives in MoneyPresenter.
class MoneyManager : public MoneyPresenter {};

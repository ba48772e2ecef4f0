// Base of an upgrade button: an icon, a value label and a button that shows one table row
// (dataFill) and reports a click with that row and its kind.
#pragma once

#include <functional>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/config/PowerUpData.h"

class ItemUpgrade : public Engine::Attachment {
 public:
  using PowerUpData = DataLoader::Runtime::PowerUp::PowerUpData;
  using DataType = DataLoader::Runtime::DataType;

  Engine::Ref<Engine::UiImage> icon;
  Engine::Ref<Engine::UiText> info;  // the row's value
  Engine::Ref<Engine::UiButton> btnCLick;
  DataType type = DataType::Speed;
  ENGINE_FIELDS(icon, info, btnCLick, type)

  std::function<void(const PowerUpData&, DataType)> onClickUpgrade;  // nothing in the game sets it
  PowerUpData dataFill;                                              // the row shown

  // Binds the button's press to OnClickUpgrade (once).
  virtual void Initiation();
  // dataFill := row; the value into info, shortest decimal form.
  virtual void SetInformation(const PowerUpData& dataUpgrade);
  // onClickUpgrade(dataFill, type) when set.
  virtual void OnClickUpgrade();

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  Engine::ListenerId _press{};
  bool _bound = false;
};

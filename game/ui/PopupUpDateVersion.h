// The update notice: its button opens the store page given as data, if that address is an
// https:// or store address.
#pragma once

#include <any>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/ui/UiButton.h"
#include "game/ui/BasePopup.h"

class PopupUpDateVersion : public UI::Presenter::Base::BasePopup {
 public:
  Engine::Ref<Engine::UiButton> btnClickOk;
  ENGINE_FIELDS_EXTEND(BasePopup, btnClickOk)

  // The data is the store address (text); the button opens the latest one given.
  void InitializePopup(const std::any& data) override;
  // Opens the address through the platform's opener; any other address is logged and left alone.
  void OpenStore();

 private:
  std::string _address;
  Engine::ListenerId _press = 0;
};

// A small gift of money: coming into play, it adds 2 through the money counter.
#pragma once

#include "engine/scene/Attachment.h"

class TransferMoneyController : public Engine::Attachment {
 public:
  static constexpr int kGift = 2;

 protected:
  void OnFirstFrame() override;
};

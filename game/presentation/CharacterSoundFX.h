// A character's sound that follows its animation events: the event its sound entry names
// plays the sound; "OnEnd" + that name is its end (nothing sounds).
#pragma once

#include <string>

#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/BaseAnimation.h"
#include "game/config/CharacterData.h"
#include "game/presentation/IInitData.h"

class CharacterSoundFX : public Engine::Attachment, public IInitData {
 public:
  DataLoader::Runtime::SoundInfo data;  // pathResource: the sound key; eventActive: the event

  // Input: a SoundInfo. Keeps it and subscribes to the event source (replacing an earlier one).
  void Init(const std::any& input, BaseAnimation* eventCallBack) override;
  void Init(const DataLoader::Runtime::SoundInfo& input, BaseAnimation* eventCallBack);
  virtual void OnCallBack(const std::string& eventCallBack);
  // Plays pathResource at volume 1 through the sound controller.
  virtual void ActionCallBack();
  virtual void EndActionCallBack() {}

 protected:
  void OnDiscarded() override;

 private:
  void Unsubscribe();

  Engine::Ref<BaseAnimation> _source;
  BaseAnimation::EventToken _token = 0;
};

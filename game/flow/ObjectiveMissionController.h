// One objective line of the mission display ("Gold 0/50"): it counts the publications of the
// topic named after its resource and shows the completed mark once the amount is reached.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class ObjectiveMissionController : public Engine::Attachment {
 public:

  Engine::Ref<Engine::UiImage> missionImage;
  Engine::Ref<Engine::UiText> missionAmountText;
  Engine::Ref<Engine::UiImage> missionCompletedImage;
  ENGINE_FIELDS(missionImage, missionAmountText, missionCompletedImage)

  std::function<void()> updateAction;
  std::string objectiveId;
  int amount = 0;
  int count = 0;
  bool isCompleted = false;

  // Listens to the topic named id and shows "0/amount".
  void Initialize(const std::string& id, int target, std::function<void()> action);
  // One more of the resource; at the amount: the completed mark, the action, and no more counting.
  void UpdateProgression(const std::any& data);

 protected:
  void OnDiscarded() override;

 private:
  void RefreshText();
  bool _subscribed = false;
};

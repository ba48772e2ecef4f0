// A character's animation component and its named-event source: plays named animation states
// and turns the clips' events into calls to every subscriber (abilities, effects, sounds).
// By convention "OnEnd" followed by a name marks the end of the action of that name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Signal.h"

// An animation set a character may load in place of its own (nothing in the game loads one).
struct AnimationData {
  ENGINE_FIELDS(name, path)
  std::string name;
  std::string path;  // a motion set's asset path ("Motion/Miner")
};

class BaseAnimation : public Engine::Attachment {
 public:
  using EventToken = Engine::ListenerId;
  using EventListener = std::function<void(const std::string&)>;

  // "OnEnd" + name: the end of the action of that name.
  static constexpr std::string_view kEndPrefix = "OnEnd";
  static std::string EndEventOf(std::string_view eventName) { return std::string(kEndPrefix) + std::string(eventName); }

  std::string animationState;      // the name last requested (written only when it changes)
  std::string animationNextState;  // not used by any behaviour
  bool isCanChangeAnimation = false;
  // Every subscriber is called with the event's name, in the order they subscribed, over a
  // snapshot: a subscriber removed during an event still gets that event.
  Engine::Signal<const std::string&> eventCallBack;

  // Subscribes by token, since callbacks cannot be compared; Unsubscribe of an unknown or
  // already removed token does nothing.
  EventToken Subscribe(EventListener listener);
  void Unsubscribe(EventToken token);
  size_t SubscriberCount() const { return eventCallBack.Count(); }

  // The base only records the name when CheckState says it is a new one; it plays nothing.
  virtual void ChangeAnim(const std::string& nameAnim, bool loop);
  virtual void OnLoad(const AnimationData& dataLoad) = 0;
  // The playback speed: the float parameter "Speed".
  virtual void SetSpeed(float speed) = 0;
  // True when animationState is nameAnim (exact comparison).
  virtual bool CheckState(const std::string& nameAnim) const;
  // Seconds of the animation requested last (0 when there is none).
  virtual float GetAnimationLength() const = 0;

  // Called by the clips' events: logs "Event", then calls every subscriber with the name.
  void OnEvent(const std::string& eventName);
  // Called by clips' events; nothing reads the flag.
  void StartAnim() { isCanChangeAnimation = true; }
  void EndAnim() { isCanChangeAnimation = false; }

  // A clip event of the model: "OnEvent" with the event's name, "StartAnim", "EndAnim"; other
  // calls are not the event source's.
  void RelayMotionEvent(std::string_view function, std::string_view argument);

 protected:
  void OnMotionEvent(std::string_view function, std::string_view argument) override {
    RelayMotionEvent(function, argument);
  }
};

// Requests go to the motion player; a player on a node below gets a relay for its clip events.
#include "game/characters/AnimationCharacterFarmeByFarme.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace {

// Hands the clip events of a player's node on to the event source above it.
class MotionEventRelay final : public Engine::Attachment {
 public:
  explicit MotionEventRelay(AnimationCharacterFarmeByFarme& target) : _target(&target) {}
  // Compares identity; a relay whose target is gone yields null and serves nobody.
  bool Serves(const AnimationCharacterFarmeByFarme& target) const { return _target.Get() == &target; }

 protected:
  void OnMotionEvent(std::string_view function, std::string_view argument) override {
    // The weak reference makes events that arrive after the target's end drop silently.
    if (auto* target = _target.Get()) target->RelayMotionEvent(function, argument);
  }

 private:
  Engine::Ref<AnimationCharacterFarmeByFarme> _target;
};

}  // namespace

void AnimationCharacterFarmeByFarme::OnCreated() { FindAnimator(); }

void AnimationCharacterFarmeByFarme::FindAnimator() {
  // A player already found is kept; the search runs again just when there is none or it has gone.
  if (!animator) animator = GetNode().FindBelow<Engine::MotionPlayer>(Engine::Inactive::Include);
  Engine::MotionPlayer* player = animator.Get();
  if (!player) return;
  animationClips = player->CurrentSet();
  Engine::Node& playerNode = player->GetNode();
  // On a shared node the clip events already arrive through BaseAnimation::OnMotionEvent, and a
  // relay would deliver each one twice.
  if (&playerNode == &GetNode()) return;
  std::vector<MotionEventRelay*> relays;
  playerNode.GetAll(relays);
  // This method can run again for the same player, and a second relay would double every event, so
  // one strike would hit twice.
  for (auto* relay : relays)
    if (relay->Serves(*this)) return;
  playerNode.Attach<MotionEventRelay>(*this);
}

Engine::MotionPlayer* AnimationCharacterFarmeByFarme::Animator() {
  // Covers a model that was added after this component, or a player that was replaced.
  if (!animator) FindAnimator();
  return animator.Get();
}

std::span<const Engine::MotionClip> AnimationCharacterFarmeByFarme::AnimationClips() const {
  if (!animationClips) return {};
  return {animationClips->clips.data(), animationClips->clips.size()};
}

void AnimationCharacterFarmeByFarme::ChangeAnim(const std::string& nameAnim, bool loop) {
  // The base updates animationState first, so CheckState already answers for the new name while
  // the fade starts.
  BaseAnimation::ChangeAnim(nameAnim, loop);
  animName = nameAnim;
  Rt().GetLog().Info("Change animation" + nameAnim);
  if (Engine::MotionPlayer* player = Animator()) player->BlendTo(nameAnim, kCrossFadeSeconds);
  // Runs even without a player, so a request resets the rotation in either case.
  GetNode().SetLocalRotation(Engine::Quat{});
}

void AnimationCharacterFarmeByFarme::SetSpeed(float speed) {
  // Without a player the value is dropped, not kept for a later one.
  if (Engine::MotionPlayer* player = Animator()) player->SetNumber(SPEED_PARAMETER, speed);
}

float AnimationCharacterFarmeByFarme::GetAnimationLength() const {
  // The first clip of that name wins. If the requested state has no clip named like it, the length
  // comes from whatever is playing now.
  for (const Engine::MotionClip& clip : AnimationClips())
    if (clip.name == animName) return clip.length;
  const Engine::MotionPlayer* player = animator.Get();
  const Engine::MotionClip* playing = player ? player->CurrentClip() : nullptr;
  return playing ? playing->length : 0.0f;
}

void AnimationCharacterFarmeByFarme::OnLoad(const AnimationData& dataLoad) {
  Engine::MotionPlayer* player = Animator();
  if (!player) {
    Rt().GetLog().Error(fmt::format("AnimationCharacterFarmeByFarme on '{}': no motion player to load '{}' into",
                                    GetNode().Path(), dataLoad.path));
    return;
  }
  auto replacement = Rt().GetAssets().Get<Engine::MotionSet>(dataLoad.path);
  // Returning before ReplaceSet keeps the current set and its clip list in use.
  if (!replacement) return;  // the asset load logged why
  player->ReplaceSet(replacement);
  // Read again because AnimationClips and GetAnimationLength use this handle and would otherwise
  // still list the old set.
  animationClips = player->CurrentSet();
}

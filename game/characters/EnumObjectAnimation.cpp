// Names come from the state enum; the event source is looked up once and kept as a handle.
#include "game/characters/EnumObjectAnimation.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// Plays a state's animation by handing its name to a BaseAnimation below this node. Both play
// methods go through Animation(), which searches again while no source is known; without one the
// request is dropped.
void EnumObjectAnimation::OnCreated() {
  if (!animation) animation = GetNode().FindBelow<BaseAnimation>(Engine::Inactive::Include);
}

BaseAnimation* EnumObjectAnimation::Animation() {
  if (!animation) animation = GetNode().FindBelow<BaseAnimation>(Engine::Inactive::Include);
  return animation.Get();
}

void EnumObjectAnimation::ChangeAnimation(ObjectState state, bool loop) {
  const std::string name = ObjectStateName(state);
  Rt().GetLog().Warning("Change anim : " + name);
  if (BaseAnimation* source = Animation()) source->ChangeAnim(name, loop);
}

void EnumObjectAnimation::RunAnimation(ObjectState value, bool loop) {
  if (BaseAnimation* source = Animation()) source->ChangeAnim(ObjectStateName(value), loop);
  Engine::Vec3 local = GetNode().LocalPosition();
  // Takes out this node's height offset; x and z keep their values.
  local.y = 0;
  GetNode().SetLocalPosition(local);
}

float EnumObjectAnimation::GetAnimationLength() const {
  // Being const, it does not search, so it answers 0 until a source has been found elsewhere.
  const BaseAnimation* source = animation.Get();
  return source ? source->GetAnimationLength() : 0.0f;
}

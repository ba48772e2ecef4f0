// The eleven names are a fixed table; ids past it are refused before any lookup.
#include "game/characters/ObjectAnimation.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

void ObjectAnimation::OnCreated() {
  if (!animation) animation = GetNode().FindBelow<BaseAnimation>(Engine::Inactive::Include);
}

// Searches again on each call while the reference is empty, so an animation that joins the
// hierarchy after creation is still picked up; the answer is null as long as there is none.
BaseAnimation* ObjectAnimation::Animation() {
  if (!animation) animation = GetNode().FindBelow<BaseAnimation>(Engine::Inactive::Include);
  return animation.Get();
}

// True means the id was in range, not that something played: without an animation source the name
// is dropped silently and RunAnimation still flattens the height. Entries may repeat, so ids 1 and
// 4 both play "Move".
bool ObjectAnimation::Play(int state, bool loop, bool logChange) {
  if (state < 0 || state >= static_cast<int>(lstAnimRandom.size())) {
    Rt().GetLog().Warning(fmt::format("ObjectAnimation on '{}': no animation for state {} (0 to {}); unchanged",
                                      GetNode().Path(), state, lstAnimRandom.size() - 1));
    return false;
  }
  const std::string name(lstAnimRandom[static_cast<size_t>(state)]);
  if (logChange) Rt().GetLog().Info("Change anim : " + name);
  if (BaseAnimation* source = Animation()) source->ChangeAnim(name, loop);
  return true;
}

void ObjectAnimation::ChangeAnimation(int state, bool loop) { Play(state, loop, true); }

void ObjectAnimation::RunAnimation(int value, bool loop) {
  // A refused id leaves the node's height alone too.
  if (!Play(value, loop, false)) return;
  Engine::Vec3 local = GetNode().LocalPosition();
  local.y = 0;
  GetNode().SetLocalPosition(local);
}

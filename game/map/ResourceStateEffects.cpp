// Effects are held weakly as attachments and reached through their IEffect side.
#include "game/map/ResourceStateEffects.h"

#include "engine/scene/Node.h"
#include "game/presentation/IEffect.h"

namespace ResourceStateMachine {

// Gathers a block's effects in one search, then plays, stops or counts them through weak
// references, so an effect destroyed later is skipped rather than touched.
void ResourceStateEffects::Find(Engine::Node& block) {
  if (_found) return;
  // Set before the search, so a block without effects is not searched again on the next call.
  _found = true;
  std::vector<IEffect*> effects;
  block.FindAllBelow<IEffect>(effects, Engine::Inactive::Include);
  for (IEffect* effect : effects)
    if (auto* attachment = dynamic_cast<Engine::Attachment*>(effect)) _effects.emplace_back(attachment);
}

void ResourceStateEffects::Play(bool play) const {
  for (const auto& effect : _effects)
    if (auto* playable = dynamic_cast<IEffect*>(effect.Get())) playable->Play(play);
}

int ResourceStateEffects::Count() const {
  int count = 0;
  for (const auto& effect : _effects)
    if (effect) ++count;
  return count;
}

}  // namespace ResourceStateMachine

// A world object's effect is always restarted: its owners only ever ask it to show once more.
#include "game/presentation/ObjectEffect.h"

void ObjectEffect::OnFirstFrame() { LoadPath(pathParticleSystem); }

void ObjectEffect::Play(bool /*play*/) { Restart(); }

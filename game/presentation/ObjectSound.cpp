// The sound effect asks the sound controller; its absence is logged by the accessor.
#include "game/presentation/ObjectSound.h"

#include "game/presentation/SoundController.h"

void ObjectSound::Play(bool play) {
  if (!play) return;
  if (auto* sound = SoundController::Instance()) sound->PlaySound(pathSound, 1);
}

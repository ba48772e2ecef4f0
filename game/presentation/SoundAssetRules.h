// The asset check's sound rules: every sound key the game plays (the code's list, the sound
// effects in templates and scenes, the unit data's sound entries) has a clip under "Sound/",
// and every clip there can be mixed.
#pragma once

void AddSoundAssetRules();

// Asset check rules for animated characters: each state plays the clip of its own name (the
// game looks clip lengths up by the state it asked for), every part a clip poses is in the
// model, and one player per model tree (the game finds the first one below the model).
#pragma once

namespace Engine {

void AddMotionAssetRules();

}  // namespace Engine

// The interface's tweenable properties: "alpha" (an image, else a label, else a world text),
// "fill", "tint" (a button's tint, else an image's colour), "anchored" and
// "materialNumber:<name>" (an image's material number).
#pragma once

namespace Engine {

void RegisterUiTweenProperties();

}  // namespace Engine

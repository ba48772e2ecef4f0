// Registers the sound and vibration classes for scene and template files: "SoundController",
// "VibrateController" and "ObjectSound".
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterSoundTypes(Engine::TypeRegistry& registry);

// The instance is a spawned template below this node; calls act on every emitter below it.
#include "game/presentation/BaseVFXEffect.h"

#include "engine/runtime/Runtime.h"

void BaseVFXEffect::Load(const DataLoader::Runtime::Info& data) { LoadPath(data.pathResource); }

void BaseVFXEffect::LoadPath(std::string_view path) {
  Engine::SpawnOptions options;
  options.parent = &GetNode();
  options.position = Engine::Vec3{};
  options.local = true;
  if (Engine::Node* instance = Rt().Spawn(path, options)) vfx = instance;  // a failed spawn was logged
}

Engine::FxEmitter* BaseVFXEffect::Emitter() const {
  const Engine::Node* instance = vfx.Get();
  return instance ? instance->FindBelow<Engine::FxEmitter>(Engine::Inactive::Include) : nullptr;
}

void BaseVFXEffect::Restart() {
  if (Engine::FxEmitter* emitter = Emitter()) emitter->Restart();
}

void BaseVFXEffect::Play(bool play) {
  if (!play) return;
  if (Engine::FxEmitter* emitter = Emitter()) emitter->Play();
}

void BaseVFXEffect::Pause() {
  if (Engine::FxEmitter* emitter = Emitter()) emitter->Pause();
}

void BaseVFXEffect::Stop() {
  if (Engine::FxEmitter* emitter = Emitter()) emitter->Stop();
}

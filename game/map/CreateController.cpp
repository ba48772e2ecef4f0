// One checked spawn for every template form (a missing path is one line naming the call); copies via the live copy.
#include "game/map/CreateController.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/scene/NodeFile.h"

namespace {

// Builds scene objects in two ways: from a template path, or by copying a live node. Each template
// form joins its folder and id where needed, picks a world pose or a parent through the helpers
// here, and goes through SpawnFrom, which does the checking and logging and returns null on
// failure. Callers of those forms must therefore test the result. The copy forms skip SpawnFrom,
// since a live node has no path to check.
Engine::SpawnOptions AtWorld(const Engine::Vec3& position, const Engine::Quat& rotation) {
  Engine::SpawnOptions options;
  options.position = position;
  options.rotation = rotation;
  return options;
}

// Position and rotation are left unset on purpose: that is what lets the template's own pose stand
// as the local pose under the parent.
Engine::SpawnOptions Under(Engine::Node* parent) {
  Engine::SpawnOptions options;
  options.parent = parent;
  options.local = true;
  return options;
}

// No separator is added, so a folder must end in a slash: "Prefabs/Cube/" and "a_b" give
// "Prefabs/Cube/a_b".
std::string Joined(std::string_view folder, std::string_view id) { return std::string(folder) + std::string(id); }

}  // namespace

Engine::Node* CreateController::SpawnFrom(std::string_view caller, std::string_view path,
                                          const Engine::SpawnOptions& options) {
  auto& assets = Rt().GetAssets();
  // checked first so a missing path is one line with this call's context, not the asset store's
  if (!Engine::Assets::ValidPath(path) || !assets.Exists<Engine::TemplateAsset>(path)) {
    Rt().GetLog().Error(fmt::format("CreateController.{}: no template at '{}'", caller, path));
    return nullptr;
  }
  auto source = assets.Get<Engine::TemplateAsset>(path);
  // A template that exists can still fail to load or to spawn; both cases end in the one error
  // line below and a null result.
  Engine::Node* made = source ? Rt().Spawn(*source, options) : nullptr;
  if (!made) Rt().GetLog().Error(fmt::format("CreateController.{}: the template '{}' could not be made", caller, path));
  return made;
}

Engine::Node* CreateController::CreateCubeObj(std::string_view id, const Engine::Vec3& position,
                                              const Engine::Quat& rotation) {
  return SpawnFrom("CreateCubeObj", Joined(cubePath, id), AtWorld(position, rotation));
}

Engine::Node* CreateController::CreateResourceObj(std::string_view id, const Engine::Vec3& position,
                                                  const Engine::Quat& rotation) {
  return SpawnFrom("CreateResourceObj", Joined(resourcePath, id), AtWorld(position, rotation));
}

Engine::Node* CreateController::CreateResourceObj(std::string_view path, Engine::Node* parent) {
  return SpawnFrom("CreateResourceObj", path, Under(parent));
}

Engine::Node* CreateController::CreateTemplateObj(std::string_view id, Engine::Node* parent) {
  return SpawnFrom("CreateTemplateObj", Joined(templatePath, id), Under(parent));
}

Engine::Node* CreateController::CreateTemplateObj(std::string_view id, const Engine::Vec3& position,
                                                  const Engine::Quat& rotation) {
  return SpawnFrom("CreateTemplateObj", Joined(templatePath, id), AtWorld(position, rotation));
}

Engine::Node* CreateController::CreateObject(std::string_view path, const Engine::Vec3& position,
                                             const Engine::Quat& rotation, Engine::Node* /*parent*/) {
  // callers rely on top-level placement: the parent is deliberately not used
  return SpawnFrom("CreateObject", path, AtWorld(position, rotation));
}

Engine::Node* CreateController::CreateObjectFighter(std::string_view path, const Engine::Vec3& position,
                                                    const Engine::Quat& rotation, Engine::Node* /*parent*/) {
  Engine::Node* made = SpawnFrom("CreateObjectFighter", path, AtWorld(position, rotation));
  // This replaces the rotation the spawn was given, so the caller's rotation has no lasting effect
  // on a fighter.
  if (made) made->SetEuler(kFighterEuler);
  return made;
}

Engine::Node* CreateController::CreateObject(const Engine::Node& clone, const Engine::Vec3& position) {
  Engine::SpawnOptions options;
  options.position = position;
  // SpawnCopy answers a reference, so this form does not return null, unlike the template forms.
  return &Rt().SpawnCopy(clone, options);
}

Engine::Node& CreateController::CopyUnder(const Engine::Node& clone, Engine::Node* parent) {
  if (!parent) return Rt().SpawnCopy(clone);  // top level, where the original stands
  Engine::SpawnOptions options = Under(parent);
  // The pose is read from the original's local values, so under a different parent the copy keeps
  // its offset from the parent and not its place in the world.
  options.position = clone.LocalPosition();
  options.rotation = clone.LocalRotation();
  Engine::Node& copy = Rt().SpawnCopy(clone, options);
  copy.SetLocalScale(clone.LocalScale());  // a root copy starts with the original's world scale
  return copy;
}

// The texture goes into each renderer's own material copy, so shared materials stay apart.
#include "game/characters/CharacterSkin.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// Puts the body or pickaxe texture of a unit's level data on the meshes below this node. The
// renderers are gathered once, at creation, so OnLoad reaches those that existed then and may be
// called again for each new level.
void CharacterSkin::OnCreated() {
  std::vector<Engine::MeshView*> found;
  GetNode().FindAllBelow(found, Engine::Inactive::Include);
  renderers.assign(found.begin(), found.end());
}

const std::string& CharacterSkin::PathFor(const DataLoader::Runtime::ResourcesInfo& dataLoad) const {
  return type == MeshSkinType::Weapon ? dataLoad.pathWeaponSkin : dataLoad.pathSkin;
}

void CharacterSkin::OnLoad(const DataLoader::Runtime::ResourcesInfo& dataLoad) {
  const std::string& path = PathFor(dataLoad);
  if (path.empty()) return;
  // Tested before a renderer is touched, so a missing texture leaves the present look whole.
  if (!Rt().GetAssets().Exists<Engine::Sprite>(path)) {
    Rt().GetLog().Error(fmt::format("{} on '{}': no texture '{}' (looked for assets/{}.png)", ClassName(), GetNode().Path(), path, path));
    return;
  }
  for (const auto& renderer : renderers) {
    // A view may have been destroyed since OnCreated gathered it, which leaves its reference
    // empty.
    if (!renderer) continue;
    if (Engine::Material* material = renderer->OwnMaterial(0)) material->SetTexture(kMainTexture, path);
  }
}

// What the two texture swappers share: the renderers below them, read when they are created,
// and the swap of the main texture of each renderer's first material (its own copy).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/MeshView.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/MeshSkinType.h"
#include "game/config/CharacterData.h"

class CharacterSkin : public Engine::Attachment {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  MeshSkinType type = MeshSkinType::Skin;  // set in the template
  ENGINE_FIELDS(type)

  // pathSkin for Skin, pathWeaponSkin for Weapon, as the main texture of every renderer's own
  // first material. An empty path changes nothing; a texture that is not there is an error line.
  void OnLoad(const DataLoader::Runtime::ResourcesInfo& dataLoad);
  // The path OnLoad applies for this swapper's type.
  const std::string& PathFor(const DataLoader::Runtime::ResourcesInfo& dataLoad) const;

  const std::vector<Engine::Ref<Engine::MeshView>>& Renderers() const { return renderers; }

 protected:
  void OnCreated() override;

  std::vector<Engine::Ref<Engine::MeshView>> renderers;
};

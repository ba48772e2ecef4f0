// The texture swappers: the body or the weapon texture of a level's resources, by type, on
// each renderer's own copy of its first material.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestRuntime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/MeshSkin.h"
#include "game/characters/Skinner.h"

namespace {

class CharacterSkinTest : public Testing::RuntimeTest {
 protected:
  // A part with two renderers below it sharing one material.
  template <class Swapper>
  Swapper& MakePart() {
    auto& part = Rt().MakeNode("Part");
    for (const char* name : {"A", "B"}) {
      auto& view = Rt().MakeNode(name, &part).Attach<Engine::MeshView>();
      view.SetMaterials({shared});
    }
    return part.Attach<Swapper>();
  }
  static std::string Texture(const CharacterSkin& swapper, int renderer) {
    return std::string(swapper.Renderers()[static_cast<size_t>(renderer)]->MaterialAt(0)->MainTexture());
  }

  std::shared_ptr<Engine::Material> shared = std::make_shared<Engine::Material>();
};

TEST_F(CharacterSkinTest, EachSwapperTakesTheTextureOfItsType) {
  DataLoader::Runtime::ResourcesInfo resources;
  resources.pathSkin = "Render/Quadrants";
  resources.pathWeaponSkin = "Ui/Coin";
  auto& body = MakePart<Skinner>();
  auto& pickaxe = MakePart<MeshSkin>();
  EXPECT_EQ(body.type, MeshSkinType::Skin);
  EXPECT_EQ(pickaxe.type, MeshSkinType::Weapon);
  body.OnLoad(resources);
  pickaxe.OnLoad(resources);
  for (int r : {0, 1}) {
    EXPECT_EQ(Texture(body, r), "Render/Quadrants");
    EXPECT_EQ(Texture(pickaxe, r), "Ui/Coin");
  }
  EXPECT_EQ(shared->MainTexture(), "");  // the shared material is left alone

  pickaxe.type = MeshSkinType::Skin;  // the type decides, not the class
  pickaxe.OnLoad(resources);
  EXPECT_EQ(Texture(pickaxe, 0), "Render/Quadrants");
}

TEST_F(CharacterSkinTest, AMissingTextureIsAnErrorAndChangesNothing) {
  auto& body = MakePart<Skinner>();
  DataLoader::Runtime::ResourcesInfo resources;
  resources.pathSkin = "Render/Quadrants";
  body.OnLoad(resources);
  resources.pathSkin = "Textures/Miner/Nowhere";
  body.OnLoad(resources);
  ExpectError("Skinner on 'Part': no texture 'Textures/Miner/Nowhere'");
  resources.pathSkin = "";  // nothing to apply
  body.OnLoad(resources);
  EXPECT_EQ(Texture(body, 0), "Render/Quadrants");
}

}  // namespace

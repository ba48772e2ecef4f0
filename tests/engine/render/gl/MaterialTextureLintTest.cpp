// The asset check names every material whose texture is not an image in the assets.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"
#include "engine/runtime/Runtime.h"

namespace {

// Runs the asset check over a temporary folder with one real image and two materials, and expects
// it to name only the material whose texture leads to no image. The folder is filled before
// Restart, so the runtime starts on finished assets.
class MaterialTextureLintTest : public Testing::RuntimeTest {};

TEST_F(MaterialTextureLintTest, NamesTheMaterialAndTheMissingImage) {
  Testing::TempDir assets;
  const std::filesystem::path image = Testing::FixtureAssets() / "Render" / "Quadrants.png";
  std::filesystem::create_directories(assets.Path() / "Textures");
  std::filesystem::copy_file(image, assets.Path() / "Textures" / "Quadrants.png");
  assets.Write("Materials/Good.material", R"({"textures": {"_MainTex": "Textures/Quadrants"}})");
  assets.Write("Materials/Bad.material", R"({"textures": {"_MainTex": "Textures/Gone"}})");
  Restart(Testing::TestRuntimeOptions::WithAssets(assets.Path()));
  ExpectError("assets/Materials/Bad.material: texture '_MainTex': no image 'Textures/Gone'", 1);
  const Engine::LintSummary summary = Engine::AssetLint::CheckAll(Rt());
  // Good.material names the copied image without its extension and adds no problem, so the count
  // stays 1.
  EXPECT_EQ(summary.problems, 1);
}

}  // namespace

// The scenery strip: laying pieces, recycling the ones the camera passed, the broken-template
// stops, the mountain, the skins by level, and the shipped scenery templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetLint.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/view/ViewCamera.h"
#include "game/map/EnvironmentInformation.h"
#include "game/map/GenerateEnvironmentController.h"
#include "game/map/GenerateMapController.h"
#include "game/map/SceneryTypes.h"
#include "game/presentation/CameraTypes.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/save/LevelRecords.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;
using Engine::Vec3;

// Runs a scenery strip in a small test runtime and reads back where its pieces stand and what they
// wear. SetUp puts the main camera at z 10, MakeStrip builds the controller and runs its first
// frame, and Depths turns the right-hand pieces into z values to compare. Ahead is towards smaller
// z, so a recycled piece gets a lower number than the last one. Tests move the camera or save a
// level only after that first frame, when the strip has recorded its starting camera position.
class EnvironmentTest : public Testing::HubTest {
 protected:
  void SetUp() override {
    RegisterSceneryTypes(Engine::TypeRegistry::Global());
    RegisterCameraTypes(Engine::TypeRegistry::Global());
    MakeHubs();
    camera = &Rt().MakeNode("Camera");
    camera->SetPosition({0, 8, 10});
    camera->Attach<Engine::ViewCamera>().main = true;
    follow = &camera->Attach<MoveFollowCamera>();
  }

  // A controller laid out with the given piece templates, its first run done.
  GenerateEnvironmentController& MakeStrip(const std::vector<std::string>& templates) {
    Node& node = Rt().MakeNode("Environment");
    node.SetOn(false);  // scene fields are set before it comes alive
    auto& strip = node.Attach<GenerateEnvironmentController>();
    for (const auto& path : templates)
      strip._environmentInformations.push_back(Rt().GetAssets().Get<Engine::TemplateAsset>(path));
    node.SetOn(true);
    // The strip reports a missing map builder as it starts. A test that wants the two joined makes
    // the builder before calling this, and then no error is expected.
    if (!Rt().FindFirst<GenerateMapController>()) ExpectError("GenerateMapController == null");
    game->Frames(1);
    return strip;
  }

  // World depths in list order, so a comparison checks the order of the list as well as the
  // places.
  static std::vector<float> Depths(const GenerateEnvironmentController& strip) {
    std::vector<float> z;
    for (const auto& piece : strip.rightEnvironments) z.push_back(piece->GetNode().Position().z);
    return z;
  }

  Node* camera = nullptr;
  MoveFollowCamera* follow = nullptr;
};

TEST_F(EnvironmentTest, OneTwelveUnitPieceLaysNineFromTheFront) {
  auto& strip = MakeStrip({"Scenery/Environment/Piece12"});
  EXPECT_EQ(Depths(strip), (std::vector<float>{0, -12, -24, -36, -48, -60, -72, -84, -96}));
  for (const auto& piece : strip.rightEnvironments) {
    EXPECT_EQ(piece->GetNode().Parent(), &strip.GetNode());
    EXPECT_FLOAT_EQ(piece->GetNode().Position().x, 0.5f);
    EXPECT_FLOAT_EQ(piece->GetNode().Position().y, 0.25f);  // the template's own height
  }
  EXPECT_TRUE(strip.leftEnvironments.empty());
  EXPECT_EQ(strip.lastCameraPosition, (Vec3{0, 8, 10}));

  strip.Initialize();  // a fresh strip replaces the old one at the next flush
  game->Frames(1);
  EXPECT_EQ(strip.GetNode().ChildCount(), 9);
}

TEST_F(EnvironmentTest, PiecesTheCameraPassedMoreThanThirtyUnitsGoToTheBack) {
  struct Case {
    float advance;
    std::vector<float> depths;
  };
  // At 30 the camera stands at z -20, already past the pieces at 0 and -12, yet nothing moves. At
  // 30.5 both go behind the one at -96, to -108 and -120, while -24 is still ahead of the camera
  // at -20.5 and stays.
  for (const Case& c : {Case{30, {0, -12, -24, -36, -48, -60, -72, -84, -96}},
                        Case{30.5f, {-24, -36, -48, -60, -72, -84, -96, -108, -120}}}) {
    SCOPED_TRACE(c.advance);
    // Back to the start before the new strip is made: it records the camera position as it starts,
    // and the first case left the camera at -20.
    camera->SetPosition({0, 8, 10});
    auto& strip = MakeStrip({"Scenery/Environment/Piece12"});
    camera->SetPosition({0, 8, 10 - c.advance});
    strip.ExecuteMoveCamera({}, 1);
    EXPECT_EQ(Depths(strip), c.depths);
    strip.GetNode().Discard();
  }
}

TEST_F(EnvironmentTest, JoinsTheMapBuilderAndTheCameraAndStaysPut) {
  auto& map = Rt().MakeNode("Map").Attach<GenerateMapController>();
  auto& strip = MakeStrip({"Scenery/Environment/Piece12"});
  EXPECT_EQ(map.generateEnvironment.Get(), &strip);
  EXPECT_EQ(follow->MemberCount(), 1);
  // From z 10 to -25: the pieces at 0, -12 and -24 are passed and go to -108, -120 and -132.
  follow->MoveCameraOffset({0, 0, -35}, 0);  // a move without time has the camera there at once
  EXPECT_EQ(Depths(strip), (std::vector<float>{-36, -48, -60, -72, -84, -96, -108, -120, -132}));
  EXPECT_EQ(strip.GetNode().Position(), Vec3::Zero());
}

TEST_F(EnvironmentTest, BrokenTemplatesStopTheStripWithAnError) {
  struct Case {
    std::vector<std::string> templates;
    const char* error;
  };
  for (const Case& c :
       {Case{{}, "no scenery templates"},
        Case{{"Scenery/Environment/Flat"}, "'Scenery/Environment/Flat' has a height <= 0"},
        Case{{"Scenery/Environment/Bare"}, "'Scenery/Environment/Bare' has no EnvironmentInformation"}}) {
    SCOPED_TRACE(c.error);
    auto& strip = MakeStrip(c.templates);
    ExpectError(c.error);
    EXPECT_TRUE(strip.rightEnvironments.empty());
    strip.GetNode().Discard();
  }
  // The frame carries out the discards. An EnvironmentInformation found after it would be a piece
  // left over from a refused template.
  game->Frames(1);
  EXPECT_EQ(Rt().FindFirst<EnvironmentInformation>(), nullptr);
}

TEST_F(EnvironmentTest, MountainStandsBeyondTheCamera) {
  auto& strip = MakeStrip({"Scenery/Environment/Piece12"});
  Node& mountain = Rt().MakeNode("Mountain");
  mountain.SetPosition({4, -2, 0});
  strip.mountain = &mountain;
  camera->SetPosition({0, 8, -3});
  // The flag only sets visibility: with false the mountain is still placed, 28 units beyond the
  // camera (-3 - 28 = -31), and keeps its own x and y.
  strip.SetMountainPosition(false);
  EXPECT_FALSE(mountain.OnSelf());
  EXPECT_EQ(mountain.Position(), (Vec3{4, -2, -31}));
  strip.SetMountainPosition(true);
  EXPECT_TRUE(mountain.OnSelf());
}

TEST_F(EnvironmentTest, PiecesWearTheSkinOfTheSavedLevel) {
  auto& strip = MakeStrip({"Scenery/Environment/Piece12"});
  Node* narrow = Rt().Spawn("Scenery/Environment/TwoSkins");
  ASSERT_NE(narrow, nullptr);
  game->Frames(1);
  auto* look = narrow->FindChild("Look")->Get<Engine::MeshView>();
  // Materials are compared by address, which relies on the asset store giving the same object for
  // the same path.
  auto skin = [&](const std::string& name) {
    return Rt().GetAssets().Get<Engine::Material>("Scenery/Materials/" + name).get();
  };
  struct Case {
    int level;
    const char* stripSkin;
    const char* narrowSkin;  // only two skins: later numbers leave the look as it was
  };
  // The order matters, as each case starts from the looks of the one before: the two-skin piece
  // still wears Skin1 at levels 11 and 25 because level 6 put it on.
  for (const Case& c : {Case{1, "Skin0", "Skin0"}, Case{5, "Skin0", "Skin0"}, Case{6, "Skin1", "Skin1"},
                        Case{11, "Skin2", "Skin1"}, Case{25, "Skin4", "Skin1"}, Case{26, "Skin0", "Skin0"}}) {
    SCOPED_TRACE(c.level);
    // No frame follows, so the skins have to change within Save itself.
    saves->LevelSaveData()->Save({c.level, 1});
    for (const auto& piece : strip.rightEnvironments)
      EXPECT_EQ(piece->GetNode().Get<Engine::MeshView>()->MaterialAt(0), skin(c.stripSkin));
    EXPECT_EQ(look->MaterialAt(0), skin(c.narrowSkin));
  }
  saves->LevelSaveData()->Save({0, 1});
  // Ten errors: one for each of the nine strip pieces and one for the two-skin piece, whose look
  // stays at the Skin0 of level 26.
  ExpectError("level 0 has no skin", 10);
  EXPECT_EQ(look->MaterialAt(0), skin("Skin0"));
}

TEST_F(EnvironmentTest, SkinNumbersRunInFives) {
  struct Case {
    int level, skin;
  };
  // The values fit (level - 1) / 5 modulo 5: level 25 gives 24 / 5 = 4, level 26 gives 5, which
  // wraps to 0.
  for (const Case& c : {Case{1, 0}, Case{5, 0}, Case{6, 1}, Case{21, 4}, Case{25, 4}, Case{26, 0}, Case{51, 0}})
    EXPECT_EQ(EnvironmentInformation::SkinIndexOfLevel(c.level), c.skin) << c.level;
}

TEST_F(EnvironmentTest, ShippedSceneryLoadsCleanly) {
  const auto shipped = std::filesystem::path(ORECREW_TEST_FIXTURES) / ".." / ".." / "assets";
  RuntimeTest::Restart(Testing::TestRuntimeOptions::WithAssets(shipped));
  const auto pieces = Rt().GetAssets().PathsIn("Prefabs/Environment", Engine::TemplateAsset::Extensions());
  ASSERT_GE(pieces.size(), 3u);
  Engine::LintSummary summary;
  for (const auto& path : pieces) {
    SCOPED_TRACE(path);
    Engine::AssetLint::CheckFile(Rt(), path, summary);
    Node* piece = Rt().Spawn(path);
    ASSERT_NE(piece, nullptr);
    if (auto* info = piece->Get<EnvironmentInformation>()) {
      EXPECT_GT(info->height, 0);
      // Skin numbers run from 0 to 4, so a piece with fewer than five would keep an old look at
      // some levels.
      EXPECT_EQ(info->_skins.size(), 5u);
    } else {
      EXPECT_EQ(piece->Name(), "Mountain(copy)");  // the only template that is not a strip piece
    }
  }
  EXPECT_EQ(summary.problems, 0);
}

}  // namespace

// Meshes: primitive bounds and winding, and mesh files with their errors.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/render/Mesh.h"

namespace {

using Engine::Mesh;
using Engine::Vec3;

// Checks the built-in shapes directly and mesh files through a runtime. The shape tests take
// meshes from the factory functions and look at bounds, triangle count and winding. The file tests
// write a .mesh into a temporary folder, start a runtime on that folder and ask for the mesh by
// its path without the extension, so reading, checking and error logging are tested together.
TEST(Mesh, UnitCubeBoundsAreExactlyOne) {
  auto cube = Mesh::UnitCube();
  EXPECT_EQ(cube->bounds.Size(), Vec3::One());
  EXPECT_EQ(cube->bounds.min, (Vec3{-0.5f, -0.5f, -0.5f}));
  EXPECT_EQ(cube->bounds.Centre(), Vec3{});
  EXPECT_EQ(cube->TriangleCount(), 12);
}

// Every face of a closed primitive faces away from its centre; the quad faces -z.
TEST(Mesh, PrimitivesAreWellFormedAndFaceOutwards) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  };
  for (const Case& c : {Case{"cube", Mesh::UnitCube()}, Case{"sphere", Mesh::Sphere(12, 6)}}) {
    EXPECT_EQ(c.mesh->Problem(), "") << c.name;
    for (int i = 0; i < c.mesh->TriangleCount(); ++i) {
      Vec3 a, b, d;
      c.mesh->Triangle(i, a, b, d);
      // The cross product of two edges gives the direction a face looks by its winding, and the
      // average of the corners points from the origin, the shape's centre, to the face. A positive
      // dot product means the two agree. A triangle without area gives 0 and fails as well.
      EXPECT_GT(Engine::Dot(Engine::Cross(b - a, d - a), (a + b + d) / 3), 0) << c.name << " triangle " << i;
    }
    EXPECT_NEAR(c.mesh->bounds.Size().y, 1, 1e-6) << c.name;
  }
  auto quad = Mesh::Quad();
  Vec3 a, b, d;
  quad->Triangle(0, a, b, d);
  EXPECT_EQ(Engine::Normalized(Engine::Cross(b - a, d - a)), (Vec3{0, 0, -1}));
  EXPECT_EQ(quad->bounds.Size(), (Vec3{1, 1, 0}));
}

struct FileCase {
  const char* name;
  const char* text;
  const char* error;  // part of the one error line, "" when it loads
};

class MeshFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(MeshFiles, LoadOrOneNamedError) {
  const FileCase& c = GetParam();
  Testing::TempDir dir;
  dir.Write(std::string("Meshes/") + c.name + ".mesh", c.text);
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  auto mesh = game->GetAssets().Get<Mesh>(std::string("Meshes/") + c.name);
  const auto errors = game.Errors();
  if (std::string(c.error).empty()) {
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(mesh->name, c.name);
    return;
  }
  EXPECT_FALSE(mesh);
  // A bad file must log exactly one line, so a loader that reports the same fault again further up
  // fails here.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(std::string("assets/Meshes/") + c.name + ".mesh"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
}

// The case name serves as file name and as gtest's test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshFiles,
    ::testing::Values(
        FileCase{"Triangle", R"({"positions": [[0,0,0],[2,0,0],[0,3,0]], "indices": [0,1,2]})", ""},
        FileCase{"Ball", R"({"primitive": "sphere", "segments": 8, "rings": 4})", ""},
        FileCase{"PastTheEnd", R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,1,3]})", "indices[2]"},
        FileCase{"Cone", R"({"primitive": "cone"})", "'cone' is not a primitive"},
        FileCase{"WrongType", R"({"positions": "many"})", "positions"},
        FileCase{"Unknown", R"({"vertices": []})", "vertices"},
        FileCase{"Broken", R"({"positions": [)", "bad JSON"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Mesh, VertexFileGetsNormalsAndBounds) {
  Testing::TempDir dir;
  dir.Write("Meshes/Triangle.mesh", R"({"positions": [[0,0,0],[2,0,0],[0,3,0]], "indices": [0,1,2]})");
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  auto mesh = game->GetAssets().Get<Mesh>("Meshes/Triangle");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->bounds.Size(), (Vec3{2, 3, 0}));
  ASSERT_EQ(mesh->normals.size(), 3u);
  // The file has no normals, so this one comes from the winding: (2,0,0) x (0,3,0) = (0,0,6),
  // which has the direction (0,0,1).
  EXPECT_EQ(mesh->normals[1], (Vec3{0, 0, 1}));
  EXPECT_TRUE(mesh->uvs.empty());
}

}  // namespace

// The quick mesh reader: it reads exactly what the JSON document gives, bit for bit, or
// declines and leaves the file to the general reader.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLists.h"

namespace {

using Engine::Mesh;

// The lists as a JSON library reads them: doubles cut to float.
Mesh FromDocument(const std::string& text) {
  const auto json = nlohmann::json::parse(text);
  Mesh mesh;
  for (const auto& v : json.value("positions", nlohmann::json::array()))
    mesh.positions.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
  for (const auto& v : json.value("normals", nlohmann::json::array()))
    mesh.normals.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
  for (const auto& v : json.value("uvs", nlohmann::json::array())) mesh.uvs.push_back({v[0].get<float>(), v[1].get<float>()});
  for (const auto& v : json.value("colors", nlohmann::json::array()))
    mesh.colors.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f});
  for (const auto& i : json.value("indices", nlohmann::json::array())) mesh.indices.push_back(i.get<uint32_t>());
  return mesh;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectSameLists(const Mesh& quick, const Mesh& document, const std::string& what) {
  EXPECT_TRUE(SameBits(quick.positions, document.positions)) << what;
  EXPECT_TRUE(SameBits(quick.normals, document.normals)) << what;
  EXPECT_TRUE(SameBits(quick.uvs, document.uvs)) << what;
  EXPECT_TRUE(SameBits(quick.colors, document.colors)) << what;
  EXPECT_EQ(quick.indices, document.indices) << what;
}

TEST(MeshLists, ReadsWhatTheDocumentReads) {
  const char* texts[] = {
      R"({"positions": [[0,0,0],[2,0,0],[0,3,0]], "indices": [0,1,2]})",
      "{\n  \"indices\" : [ 2 , 1 , 0 ],\r\n\t\"positions\":[[-0.052,0.95,0.03],[1e-3,-2.5E+2,0.1],[3.4028234e38,0,-0]]}",
      R"({"positions": [[0.1,0.2,0.3]], "normals": [[0,1,0]], "uvs": [[0.333333333333333314829616256247,1]],
          "colors": [[1,0.5,0.25],[0.1,0.2,0.3,0.4]], "indices": [4294967295]})",
      // both sides of the short-number path: digits past 2^53, powers of ten past 22, 19 and 20 digits
      R"({"positions": [[9007199254740993e-5, 1e22, 1e23], [0.1e-22, 3.4028235e38, 4.9e-324],
                        [1234567890.123456789, 12345678901.234567890, -0.0]]})",
      R"({})",
      R"({"positions": []})",
  };
  for (const char* text : texts) {
    Mesh quick;
    ASSERT_TRUE(Engine::ReadMeshLists(text, quick)) << text;
    ExpectSameLists(quick, FromDocument(text), text);
  }
}

// Forms it leaves to the general reader: primitives, vectors as objects, unknown or repeated
// members, numbers outside JSON's grammar or out of range, wrong counts, broken text.
TEST(MeshLists, DeclinesEveryOtherForm) {
  const char* texts[] = {
      R"({"primitive": "cube"})",
      R"({"positions": [{"x": 0, "y": 0, "z": 0}]})",
      R"({"vertices": []})",
      R"({"indices": [0], "indices": [1]})",
      R"({"positions": [[+1,0,0]]})",
      R"({"positions": [[1.,0,0]]})",
      R"({"positions": [[01,0,0]]})",
      R"({"positions": [[1e999,0,0]]})",
      R"({"positions": [[1,0]]})",
      R"({"positions": [[1,0,0,0]]})",
      R"({"colors": [[1,1]]})",
      R"({"colors": [[1,1,1,1,1]]})",
      R"({"indices": [-1]})",
      R"({"indices": [1.5]})",
      R"({"indices": [4294967296]})",
      R"({"posi\u0074ions": []})",
      R"({"positions": [[0,0,0]],})",
      R"({"positions": [[0,0,0]]} x)",
      R"({"positions": [)",
      R"([])",
  };
  for (const char* text : texts) {
    Mesh quick;
    EXPECT_FALSE(Engine::ReadMeshLists(text, quick)) << text;
  }
}

// A headless read passes over what only drawing uses: the rest is read as a full read reads
// it, and a drawing list that is not numbers still sends the file to the general reader.
TEST(MeshLists, AHeadlessReadLeavesOutTheDrawingLists) {
  const std::string text = R"({"positions": [[0,0,0],[2,0,0],[0,3,0]], "normals": [[0,0,-1],[0,0,-1],[0,0,-1]],
                                "uvs": [[0,0],[1,0],[0,1e0]], "colors": [[1,0.5,0.25,1]], "indices": [0,1,2]})";
  Mesh full, headless;
  ASSERT_TRUE(Engine::ReadMeshLists(text, full));
  ASSERT_TRUE(Engine::ReadMeshLists(text, headless, false));
  EXPECT_TRUE(SameBits(headless.positions, full.positions));
  EXPECT_EQ(headless.indices, full.indices);
  EXPECT_TRUE(headless.normals.empty() && headless.uvs.empty() && headless.colors.empty());
  Engine::AssetSource source;  // loaded so, a mesh keeps its bounds and has no normals computed
  source.text = text;
  source.drawingData = false;
  Engine::Log log;
  const auto loaded = Mesh::Load(source, log);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->bounds, Engine::Aabb::FromMinMax({0, 0, 0}, {2, 3, 0}));
  EXPECT_TRUE(loaded->normals.empty());
  for (const char* declined : {R"({"uvs": [["a"]]})", R"({"normals": [[0,0,1]})", R"({"colors": {"r": 1}})",
                               R"({"normals": [], "normals": []})"}) {
    Mesh mesh;
    EXPECT_FALSE(Engine::ReadMeshLists(declined, mesh, false)) << declined;
  }
}

// The shipped meshes all take the quick path, and it reads them exactly as the document would.
TEST(MeshLists, ShippedMeshesReadTheSame) {
  const auto root = std::filesystem::path(ORECREW_TEST_FIXTURES) / ".." / ".." / "assets" / "Meshes";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".mesh") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str());
    if (json.contains("primitive")) continue;
    Mesh quick;
    ASSERT_TRUE(Engine::ReadMeshLists(text.str(), quick)) << entry.path();
    ExpectSameLists(quick, FromDocument(text.str()), entry.path().string());
    ++files;
  }
  EXPECT_GT(files, 20);
}

}  // namespace

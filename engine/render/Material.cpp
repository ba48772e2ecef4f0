// Material files and named-value access.
#include "engine/render/Material.h"

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Parses a material's JSON into a plain MaterialFile, then carries its members over to a Material.
// Load logs and returns null at the first problem, so the caller gets a complete material or none.
// Getters answer an absent key with a fallback and insert nothing; setters build a key string only
// when the key is new.
constexpr std::string_view kMaterialExtensions[] = {".material"};

struct MaterialFile {
  std::string shading;
  std::map<std::string, float> numbers;
  std::map<std::string, Color> colors;
  std::map<std::string, std::string> textures;
  ENGINE_FIELDS(shading, numbers, colors, textures)
};
}  // namespace

std::span<const std::string_view> Material::Extensions() { return kMaterialExtensions; }

std::shared_ptr<Material> Material::Load(const AssetSource& source, Log& log) {
  std::string parseError;
  auto json = Json::Parse(source.text, &parseError);
  if (!json) {
    log.Error(fmt::format("{}: bad JSON: {}", source.Label(), parseError));
    return nullptr;
  }
  MaterialFile file;
  Json::Error error;
  if (!Json::Read(*json, file, error, Json::ReadPolicy{true})) {
    log.Error(fmt::format("{}: {}", source.Label(), error.Text()));
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->name = source.Name();
  material->shading = std::move(file.shading);
  // The two maps differ in comparator type, so entries are copied by range rather than the map
  // being moved whole.
  material->numbers.insert(file.numbers.begin(), file.numbers.end());
  material->colors.insert(file.colors.begin(), file.colors.end());
  for (auto& [key, path] : file.textures) {
    // An empty path is accepted and stored; Texture() then answers as it does for an absent key.
    if (!path.empty() && !Assets::ValidPath(path)) {
      log.Error(fmt::format("{}: member 'textures.{}': '{}' is not a valid asset path", source.Label(), key, path));
      return nullptr;
    }
    material->textures.emplace(key, std::move(path));
  }
  return material;
}

float Material::Number(std::string_view key, float fallback) const {
  auto it = numbers.find(key);
  // The fallback stands in for an absent key only: a stored 0 is returned as 0.
  return it == numbers.end() ? fallback : it->second;
}

void Material::SetNumber(std::string_view key, float value) {
  auto it = numbers.find(key);
  if (it == numbers.end()) {
    numbers.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

Color Material::GetColor(std::string_view key, Color fallback) const {
  auto it = colors.find(key);
  return it == colors.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view key, Color value) {
  auto it = colors.find(key);
  if (it == colors.end()) {
    colors.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

std::string_view Material::Texture(std::string_view key) const {
  auto it = textures.find(key);
  // The view points into the stored string, so don't keep it past a SetTexture on this key or the
  // material's own life.
  return it == textures.end() ? std::string_view() : std::string_view(it->second);
}

void Material::SetTexture(std::string_view key, std::string path) {
  auto it = textures.find(key);
  if (it == textures.end()) {
    textures.emplace(std::string(key), std::move(path));
  } else {
    it->second = std::move(path);
  }
}

}  // namespace Engine

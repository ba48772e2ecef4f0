// PNG bytes through the sprite assets, decoded by stb_image, flipped so that v = 0 is the bottom row.
#include "engine/render/gl/GlTextures.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Sprite.h"

namespace Engine {

namespace {
// A white disc fading to clear at its rim.
std::vector<unsigned char> DotPixels(int side) {
  std::vector<unsigned char> rgba(static_cast<size_t>(side * side * 4));
  const float centre = static_cast<float>(side - 1) * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = (static_cast<float>(x) - centre) / centre, dy = (static_cast<float>(y) - centre) / centre;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = Clamp(1.0f - (d - 0.6f) / 0.4f, 0.0f, 1.0f);
      unsigned char* p = &rgba[static_cast<size_t>((y * side + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<unsigned char>(a * 255.0f);
    }
  return rgba;
}
}  // namespace

GlTextures::GlTextures(Runtime& runtime) : _runtime(runtime) {
  const unsigned char white[4] = {255, 255, 255, 255};
  _white = Make(1, 1, white, false);
  const auto dot = DotPixels(32);
  _dot = Make(32, 32, dot.data(), true);
}

GlTextures::~GlTextures() {
  for (auto& [path, id] : _byPath)
    if (id != _white) glDeleteTextures(1, &id);
  glDeleteTextures(1, &_white);
  glDeleteTextures(1, &_dot);
}

GLuint GlTextures::Make(int width, int height, const unsigned char* rgba, bool mipmaps) {
  // rows bottom first, so that v = 0 samples the image's bottom edge
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> flipped(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * row], rgba + static_cast<size_t>(y) * row, row);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

GLuint GlTextures::ByPath(std::string_view path) {
  if (path.empty()) return _white;
  if (auto it = _byPath.find(std::string(path)); it != _byPath.end()) return it->second;
  // a missing image is reported by the asset store, once
  Handle<Sprite> sprite = _runtime.GetAssets().Get<Sprite>(path);
  const GLuint id = sprite ? Decode(*sprite) : _white;
  _byPath.emplace(std::string(path), id);
  return id;
}

GLuint GlTextures::OfSprite(const Sprite& sprite) {
  if (auto it = _byPath.find(sprite.path); it != _byPath.end()) return it->second;
  const GLuint id = Decode(sprite);
  _byPath.emplace(sprite.path, id);
  return id;
}

GLuint GlTextures::Decode(const Sprite& sprite) {
  if (!sprite.bytes || sprite.bytes->empty()) return _white;
  int width = 0, height = 0, channels = 0;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(sprite.bytes->data());
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(sprite.bytes->size()), &width, &height, &channels, 4);
  if (!pixels) {
    _runtime.GetLog().Error(sprite.label + ": the image does not decode (" + stbi_failure_reason() + "): drawn white");
    return _white;
  }
  const GLuint id = Make(width, height, pixels, true);
  stbi_image_free(pixels);
  return id;
}

}  // namespace Engine

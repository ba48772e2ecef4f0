// PNG bytes through the sprite assets, decoded by stb_image, flipped so v = 0 is the bottom row; mipmaps averaged here.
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

void GlTextures::HalveImage(const std::vector<unsigned char>& rgba, int width, int height,
                            std::vector<unsigned char>& half) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  half.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const auto pixel = [](int x, int y, int rowLength) {
    return (static_cast<size_t>(y) * static_cast<size_t>(rowLength) + static_cast<size_t>(x)) * 4;
  };
  for (int y = 0; y < h; ++y) {
    // a side of one pixel is not halved: the box is one pixel across there
    const int y0 = std::min(y * 2, height - 1), y1 = std::min(y * 2 + 1, height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(x * 2, width - 1), x1 = std::min(x * 2 + 1, width - 1);
      const size_t a = pixel(x0, y0, width), b = pixel(x1, y0, width), c = pixel(x0, y1, width),
                   d = pixel(x1, y1, width), out = pixel(x, y, w);
      for (size_t k = 0; k < 4; ++k)
        half[out + k] = static_cast<unsigned char>((rgba[a + k] + rgba[b + k] + rgba[c + k] + rgba[d + k] + 2) / 4);
    }
  }
}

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
  // The smaller levels are averaged here rather than by glGenerateMipmap, which draws them: after
  // that a software GL (llvmpipe) flushes its queued drawing and waits for it whenever a draw
  // binds the texture again, a few milliseconds a frame.
  std::vector<unsigned char> smaller;
  for (int level = 1, w = width, h = height; mipmaps && (w > 1 || h > 1); ++level) {
    HalveImage(flipped, w, h, smaller);
    w = std::max(1, w / 2), h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
    flipped.swap(smaller);
  }
  // one level a pixel, filtered within it: blending two levels costs a software GL a good share
  // of the frame, and at the sizes the surfaces are seen the two look the same
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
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

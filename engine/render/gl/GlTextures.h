// Textures from PNG images by asset path ("Textures/Dirt" -> assets/Textures/Dirt.png),
// decoded with stb_image once and cached; a missing or undecodable image is one error line
// and draws white. Also the built-in white texture and the soft round particle dot.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/Gl.h"

namespace Engine {

class Runtime;
struct Sprite;

class GlTextures {
 public:
  explicit GlTextures(Runtime& runtime);
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  GLuint White() const { return _white; }
  GLuint Dot() const { return _dot; }
  // Empty path: white.
  GLuint ByPath(std::string_view path);
  GLuint OfSprite(const Sprite& sprite);
  size_t Count() const { return _byPath.size(); }

  // RGBA pixels, top row first, as a repeating texture (mipmapped if asked).
  static GLuint Make(int width, int height, const unsigned char* rgbaTopRowFirst, bool mipmaps);
  // The next mipmap level of an RGBA image: each pixel the mean of a 2x2 box.
  static void HalveImage(const std::vector<unsigned char>& rgba, int width, int height,
                         std::vector<unsigned char>& half);

 private:
  GLuint Decode(const Sprite& sprite);

  Runtime& _runtime;
  GLuint _white = 0;
  GLuint _dot = 0;
  std::unordered_map<std::string, GLuint> _byPath;  // white for the ones that failed
};

}  // namespace Engine

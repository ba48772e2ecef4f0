// PNG header reading: the eight-byte signature, then the IHDR chunk's big-endian width and height.
#include "engine/ui/Sprite.h"

#include <array>
#include <cstdint>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMaxSide = 1 << 16;

// Reads bytes at to at + 3, so the caller must have checked the length. The cast to unsigned char
// stops bytes from 0x80 up being sign-extended into the higher bits. For example, 00 00 01 00
// gives 256.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}
}  // namespace

std::span<const std::string_view> Sprite::Extensions() {
  static constexpr std::string_view kExtensions[] = {".png"};
  return kExtensions;
}

std::shared_ptr<Sprite> Sprite::Load(const AssetSource& source, Log& log) {
  const std::string& bytes = source.text;
  auto fail = [&](std::string_view why) {
    log.Error(source.Label() + ": " + std::string(why));
    return std::shared_ptr<Sprite>();
  };
  // 24 bytes cover the signature (8), the chunk's length and type (4 + 4) and the width and height
  // (4 + 4). Every fixed offset read below relies on this check.
  if (bytes.size() < 24) return fail("too short for a PNG image");
  for (size_t i = 0; i < kSignature.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return fail("not a PNG image (bad signature)");
  if (bytes.compare(12, 4, "IHDR") != 0) return fail("not a PNG image (the first chunk is not IHDR)");
  const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
  // Compared while still unsigned, so a huge value cannot turn negative and slip through. Sides up
  // to and including 65536 pass, which keeps the casts to int below exact.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    return fail("image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
  auto sprite = std::make_shared<Sprite>();
  sprite->path = source.path;
  sprite->name = source.Name();
  sprite->label = source.Label();
  sprite->width = static_cast<int>(width);
  sprite->height = static_cast<int>(height);
  sprite->bytes = std::make_shared<const std::string>(bytes);
  return sprite;
}

}  // namespace Engine

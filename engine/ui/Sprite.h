// A sprite: an image asset (.png) shown by interface images. Headless runs never decode it;
// only the pixel size is read, from the PNG header, for native sizes and layout.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace Engine {

struct Sprite {
  static constexpr std::string_view kKind = "sprite";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Sprite> Load(const AssetSource& source, Log& log);

  std::string path;   // "UI/Cube/Dirt"
  std::string name;   // "Dirt"
  std::string label;  // "assets/UI/Cube/Dirt.png"
  int width = 0;
  int height = 0;
  std::shared_ptr<const std::string> bytes;  // the file as stored, for the drawing back ends

  Vec2 PixelSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace Engine

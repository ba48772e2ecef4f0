// Material: how a surface is drawn, as data: a shading name and named numbers, colours and
// textures (texture references are asset paths). Loaded from ".material" files
// (engine/render/README.md); views share them and make their own copies to change them.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace Engine {

class Log;

struct Material {
  static constexpr std::string_view kKind = "material";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Material> Load(const AssetSource& source, Log& log);

  std::string name;
  std::string shading;  // which shading the drawing uses ("Lit", "Unlit"); empty: the default
  std::map<std::string, float, std::less<>> numbers;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, std::string, std::less<>> textures;

  bool HasNumber(std::string_view key) const { return numbers.find(key) != numbers.end(); }
  float Number(std::string_view key, float fallback = 0) const;
  void SetNumber(std::string_view key, float value);
  Color GetColor(std::string_view key, Color fallback = Color::White()) const;
  void SetColor(std::string_view key, Color value);
  // The asset path, or empty.
  std::string_view Texture(std::string_view key) const;
  void SetTexture(std::string_view key, std::string path);

  // What the drawing reads: "_Color" (white when absent), "_MainTex", and whether the surface
  // is blended (a "_Color" alpha below 1, or a "_Transparent" number other than 0).
  Color MainColor() const { return GetColor("_Color"); }
  std::string_view MainTexture() const { return Texture("_MainTex"); }
  bool Transparent() const { return MainColor().a < 1 || Number("_Transparent") != 0; }
  // Unlit shading ignores the light: the colour is drawn as it is.
  bool Unlit() const { return shading == "Unlit"; }
};

}  // namespace Engine

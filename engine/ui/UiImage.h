// An image element: a sprite tinted by a colour, optionally filled only in part (fill
// amount 0..1, always kept clamped), catching the pointer unless told not to. Material
// numbers are per-image values of its material ("_ShineLocation", "_HsvShift").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class UiFillMode : uint8_t { Whole, Horizontal, Vertical, Radial };
ENGINE_ENUM(UiFillMode, Whole, Horizontal, Vertical, Radial)

class UiImage final : public Attachment {
 public:
  Handle<Sprite> sprite;
  Color color = Color::White();
  float fill = 1;
  UiFillMode fillMode = UiFillMode::Whole;
  bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top; radial: the other way round
  bool catchesPointer = true;
  std::string material;      // a material's asset path; empty: the default one
  std::map<std::string, float> materialNumbers;
  ENGINE_FIELDS(sprite, color, fill, fillMode, fillFromEnd, catchesPointer, material, materialNumbers)

  void SetSprite(Handle<Sprite> s) { sprite = std::move(s); }
  // Clamped to 0..1 (not a number: 0), as it is drawn.
  void SetFill(float amount);
  float Fill() const;
  void SetAlpha(float alpha) { color.a = alpha; }
  // The colour with the alphas of the groups above multiplied in: what is drawn.
  Color DrawnColor() const;

  // The element's size becomes the sprite's pixel size (one error line without a sprite or box).
  void SetNativeSize();

  void SetMaterial(std::string path) { material = std::move(path); }
  bool HasMaterial() const { return !material.empty(); }
  void SetMaterialNumber(std::string_view name, float value);
  std::optional<float> MaterialNumber(std::string_view name) const;
  // Back to the default material, its numbers forgotten.
  void ClearMaterial();
};

}  // namespace Engine

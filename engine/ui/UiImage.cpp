// Fill clamping, native size from the sprite header and per-image material numbers.
#include "engine/ui/UiImage.h"

#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiGroup.h"

namespace Engine {

void UiImage::SetFill(float amount) { fill = std::isnan(amount) ? 0.0f : Clamp(amount, 0.0f, 1.0f); }

// `fill` is a public field that can be set without SetFill, so it is clamped again on reading.
float UiImage::Fill() const { return std::isnan(fill) ? 0.0f : Clamp(fill, 0.0f, 1.0f); }

Color UiImage::DrawnColor() const {
  Color c = color;
  c.a *= UiGroup::AlphaAt(GetNode());
  return c;
}

void UiImage::SetNativeSize() {
  UiBox* box = GetNode().Get<UiBox>();
  if (!sprite || !box) {
    Rt().GetLog().Error("SetNativeSize on '" + GetNode().Path() + "': " + (sprite ? "no UiBox" : "no sprite"));
    return;
  }
  // Point anchors span nothing, so `size` is the whole size and the sprite's can be stored as it
  // is.
  if (box->anchorMin == box->anchorMax) {
    box->size = sprite->PixelSize();
    return;
  }
  // stretched: the anchors' span stays and the size makes up the rest
  const Vec2 span = box->LaidOutSize() - box->size;
  box->size = sprite->PixelSize() - span;
}

void UiImage::SetMaterialNumber(std::string_view name, float value) { materialNumbers[std::string(name)] = value; }

// Empty when the image has no number of its own under that name, which tells an unset number from
// one set to 0.
std::optional<float> UiImage::MaterialNumber(std::string_view name) const {
  const auto it = materialNumbers.find(std::string(name));
  if (it == materialNumbers.end()) return std::nullopt;
  return it->second;
}

void UiImage::ClearMaterial() {
  material.clear();
  materialNumbers.clear();
}

}  // namespace Engine

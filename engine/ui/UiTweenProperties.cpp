// Getters and setters of the interface's tweenable properties, by what the node carries.
#include "engine/ui/UiTweenProperties.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenProperties.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/WorldText.h"

namespace Engine {

namespace {
// The colour alpha acts on: an image's, else a label's, else a world text's.
Color* AlphaColor(Node& node) {
  if (auto* image = node.Get<UiImage>()) return &image->color;
  if (auto* text = node.Get<UiText>()) return &text->color;
  if (auto* world = node.Get<WorldText>()) return &world->color;
  return nullptr;
}

// On a node with both a button and an image the button's tint is used, so the image's own colour
// stays as it was.
Color* TintColor(Node& node) {
  if (auto* button = node.Get<UiButton>()) return &button->tint;
  if (auto* image = node.Get<UiImage>()) return &image->color;
  return nullptr;
}
}  // namespace

// Each property pairs a getter with a setter. A node without the needed attachment makes the
// getter return nothing and the setter return false. Both look the attachment up again on every
// call, so no pointer is held between two steps of a tween.
void RegisterUiTweenProperties() {
  auto& properties = TweenProperties::Global();
  properties.AddFloat(
      "alpha", TweenChannel::Alpha,
      [](Node& node, std::string_view) -> std::optional<float> {
        if (Color* c = AlphaColor(node)) return c->a;
        return std::nullopt;
      },
      [](Node& node, std::string_view, float value) {
        // The pointer leads into the attachment itself, so the write changes its colour in place
        // and leaves red, green and blue alone.
        Color* c = AlphaColor(node);
        if (c) c->a = value;
        return c != nullptr;
      });
  properties.AddFloat(
      "fill", TweenChannel::Fill,
      [](Node& node, std::string_view) -> std::optional<float> {
        if (auto* image = node.Get<UiImage>()) return image->Fill();
        return std::nullopt;
      },
      [](Node& node, std::string_view, float value) {
        auto* image = node.Get<UiImage>();
        if (image) image->SetFill(value);
        return image != nullptr;
      });
  properties.AddColor(
      "tint", TweenChannel::Color,
      [](Node& node, std::string_view) -> std::optional<Color> {
        if (Color* c = TintColor(node)) return *c;
        return std::nullopt;
      },
      [](Node& node, std::string_view, const Color& value) {
        Color* c = TintColor(node);
        // Replaces the whole colour, alpha included. On a node with an image and no button this is
        // the same colour that "alpha" changes, so when both run the later write decides the
        // alpha.
        if (c) *c = value;
        return c != nullptr;
      });
  properties.AddVec2(
      "anchored", TweenChannel::Anchored,
      [](Node& node, std::string_view) -> std::optional<Vec2> {
        if (auto* box = node.Get<UiBox>()) return box->anchored;
        return std::nullopt;
      },
      [](Node& node, std::string_view, Vec2 value) {
        auto* box = node.Get<UiBox>();
        // UiScroller::Apply writes one component of this same field on its content, so there a
        // tweened value along the scroll axis lasts only until the next Apply.
        if (box) box->anchored = value;
        return box != nullptr;
      });
  properties.AddFloat(
      "materialNumber", TweenChannel::Material,
      [](Node& node, std::string_view name) -> std::optional<float> {
        // An image without a number of this name reads as 0, so a tween can start from there;
        // nothing is returned only when the node has no image.
        if (auto* image = node.Get<UiImage>()) return image->MaterialNumber(name).value_or(0.0f);
        return std::nullopt;
      },
      [](Node& node, std::string_view name, float value) {
        auto* image = node.Get<UiImage>();
        if (image) image->SetMaterialNumber(name, value);
        return image != nullptr;
      });
}

}  // namespace Engine

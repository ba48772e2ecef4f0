// A label in the 3D scene (above a miner, at a price tag). With faceCamera it turns to
// face the main camera before every drawn frame.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/ui/RichText.h"

namespace Engine {

class WorldText final : public Attachment {
 public:
  std::string text;
  Color color = Color::White();
  float size = 1;
  bool faceCamera = true;
  // A rim drawn around the letters so a label reads over any background; alpha 0: none.
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0.06f;  // of the text's size
  ENGINE_FIELDS(text, color, size, faceCamera, outline, outlineWidth)

  void SetText(std::string t) { text = std::move(t); }
  const std::string& Text() const { return text; }
  std::string PlainText() const { return RichText::Plain(text); }
  void SetAlpha(float alpha) { color.a = alpha; }  // the rim fades with the letters

 protected:
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;
};

}  // namespace Engine

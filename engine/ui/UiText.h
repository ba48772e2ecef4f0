// A text label of the interface. The text is kept as written, rich tags included; PlainText
// is what a reader sees. Labels do not catch the pointer unless told to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/ui/RichText.h"

namespace Engine {

enum class UiAlign : uint8_t { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };
ENGINE_ENUM(UiAlign, TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight)

class UiText final : public Attachment {
 public:
  std::string text;
  bool rich = true;
  Color color = Color::White();
  float size = 36;
  UiAlign align = UiAlign::Centre;
  bool catchesPointer = false;
  ENGINE_FIELDS(text, rich, color, size, align, catchesPointer)

  void SetText(std::string t) { text = std::move(t); }
  const std::string& Text() const { return text; }
  std::string PlainText() const { return rich ? RichText::Plain(text) : text; }
  std::vector<RichText::Run> Runs() const;
  void SetAlpha(float alpha) { color.a = alpha; }
  Color DrawnColor() const;
};

}  // namespace Engine

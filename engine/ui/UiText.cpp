// Text views of labels: rich runs and the colour drawn under the groups' alpha.
#include "engine/ui/UiText.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiGroup.h"

namespace Engine {

std::vector<RichText::Run> UiText::Runs() const {
  if (rich) return RichText::Runs(text, color);
  return {RichText::Run{text, color, false, false, std::nullopt}};
}

Color UiText::DrawnColor() const {
  Color c = color;
  c.a *= UiGroup::AlphaAt(GetNode());
  return c;
}

}  // namespace Engine

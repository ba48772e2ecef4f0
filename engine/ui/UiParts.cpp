// Each class is classified once by dynamic_cast and remembered by its type_info.
#include "engine/ui/UiParts.h"

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"

namespace Engine {

namespace {
// Sorts attachments into bit masks of interface kinds and fills a UiParts from the masks of one
// node's attachments. UiParts::Of asks KindsOf for the mask of each attachment, and KindsOf
// searches the process-wide table before it falls back to Classify. Each kind has its own bit, so
// one mask can name several kinds for a single class.
enum Kind : uint8_t { kSurface = 1, kBox = 2, kGroup = 4, kGrid = 8, kButton = 16, kImage = 32, kText = 64 };

uint8_t Classify(const Attachment& a) {
  uint8_t kinds = 0;
  if (dynamic_cast<const UiSurface*>(&a)) kinds |= kSurface;
  if (dynamic_cast<const UiBox*>(&a)) kinds |= kBox;
  if (dynamic_cast<const UiGroup*>(&a)) kinds |= kGroup;
  if (dynamic_cast<const UiGrid*>(&a)) kinds |= kGrid;
  if (dynamic_cast<const UiButton*>(&a)) kinds |= kButton;
  if (dynamic_cast<const UiImage*>(&a)) kinds |= kImage;
  if (dynamic_cast<const UiText*>(&a)) kinds |= kText;
  return kinds;
}

// Constant facts about classes; cleared with the rest of the process state all the same.
std::vector<std::pair<const std::type_info*, uint8_t>>& KindsByType() {
  static auto* kinds = [] {
    auto* made = new std::vector<std::pair<const std::type_info*, uint8_t>>();
    // The reset empties the table but keeps the vector itself, so the static pointer stays valid
    // and later queries fill it again.
    ProcessState::OnReset("ui-part-kinds", [made] { made->clear(); });
    return made;
  }();
  return *kinds;
}

// Compares type_info addresses first, which is the cheap and usual hit; equality is tried only
// when no address matches.
uint8_t KindsOf(const Attachment& a) {
  const std::type_info& type = typeid(a);
  auto& known = KindsByType();
  for (const auto& [t, kinds] : known)
    if (t == &type) return kinds;
  // the same class may come with another type_info object; compare by name before classifying
  uint8_t kinds = 0;
  bool found = false;
  for (const auto& [t, k] : known)
    if (*t == type) {
      kinds = k;
      found = true;
      break;
    }
  if (!found) kinds = Classify(a);
  // Stored under this object's address so the next query ends in the first loop. A mask of 0 is
  // stored too, so classes outside the interface are not classified again.
  known.emplace_back(&type, kinds);
  return kinds;
}
}  // namespace

UiParts UiParts::Of(const Node& node) {
  UiParts parts;
  for (const auto& owned : node.Attachments()) {
    Attachment* a = owned.get();
    const uint8_t kinds = KindsOf(*a);
    if (!kinds) continue;
    // The bit was set by a dynamic_cast to the same class, so the static_cast needs no check of
    // its own.
    if ((kinds & kSurface) && !parts.surface) parts.surface = static_cast<UiSurface*>(a);
    if ((kinds & kBox) && !parts.box) parts.box = static_cast<UiBox*>(a);
    if ((kinds & kGroup) && !parts.group) parts.group = static_cast<UiGroup*>(a);
    if ((kinds & kGrid) && !parts.grid) parts.grid = static_cast<UiGrid*>(a);
    if ((kinds & kButton) && !parts.button) parts.button = static_cast<UiButton*>(a);
    // The pointers above are taken whether or not the attachment is live; only catching the
    // pointer depends on Live().
    if ((kinds & kImage) && a->Live() && static_cast<UiImage*>(a)->catchesPointer) parts.catches = true;
    if ((kinds & kText) && a->Live() && static_cast<UiText*>(a)->catchesPointer) parts.catches = true;
  }
  return parts;
}

}  // namespace Engine

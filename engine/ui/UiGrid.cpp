// Cell arithmetic: columns across, rows down from the container's top-left corner.
#include "engine/ui/UiGrid.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Engine {

int UiGrid::ColumnOf(int slot) const {
  switch (flow) {
    case UiFlow::Row: return slot;
    case UiFlow::Column: return 0;
    case UiFlow::Grid: break;
  }
  // Slot 7 in three columns is column 1, row 2. Columns() is at least 1, so a `columns` of zero
  // cannot cause a division by zero here or in RowOf.
  return slot % Columns();
}

int UiGrid::RowOf(int slot) const {
  switch (flow) {
    case UiFlow::Row: return 0;
    case UiFlow::Column: return slot;
    case UiFlow::Grid: break;
  }
  return slot / Columns();
}

UiRect UiGrid::CellRect(int slot, const UiRect& container, Vec2 scale) const {
  // Padding and cell steps are in reference pixels, so both are scaled. With padding 5, cell 100,
  // spacing 10 and scale 2, column 1 starts (5 + 110) * 2 = 230 units from the left edge.
  const float left = container.min.x + (padding.x + static_cast<float>(ColumnOf(slot)) * (cell.x + spacing.x)) * scale.x;
  // The y axis points up, so rows are subtracted from the container's top.
  const float top = container.max.y - (padding.y + static_cast<float>(RowOf(slot)) * (cell.y + spacing.y)) * scale.y;
  return UiRect::Spanning({left, top - cell.y * scale.y}, {left + cell.x * scale.x, top});
}

Vec2 UiGrid::ContentSize(int count) const {
  // Returns early because the formula below would count -1 gaps for no children.
  if (count <= 0) return {padding.x, padding.y};
  const int cols = flow == UiFlow::Row ? count : (flow == UiFlow::Column ? 1 : std::min(count, Columns()));
  // Rounds up: 7 children in three columns need (7 + 2) / 3 = 3 rows.
  const int rows = flow == UiFlow::Row ? 1 : (flow == UiFlow::Column ? count : (count + Columns() - 1) / Columns());
  const auto across = [](int n, float c, float s) { return static_cast<float>(n) * c + static_cast<float>(n - 1) * s; };
  return {padding.x + across(cols, cell.x, spacing.x), padding.y + across(rows, cell.y, spacing.y)};
}

Vec2 UiGrid::ContentSize() const {
  int count = 0;
  for (const Node* child : GetNode().Children())
    if (child->OnSelf()) ++count;
  return ContentSize(count);
}

}  // namespace Engine

// Lays out the switched-on children of its node (a discarded child keeps its cell until the flush) in cells of `cell` reference pixels with
// `spacing` between them, from the top-left corner: `columns` per row (Grid), all in one
// row (Row) or all in one column (Column). A child fills its cell; its own anchors,
// `anchored` and `size` are not used while it sits in the grid.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/ui/UiRect.h"

namespace Engine {

enum class UiFlow : uint8_t { Grid, Row, Column };
ENGINE_ENUM(UiFlow, Grid, Row, Column)

class UiGrid : public Attachment {
 public:
  int columns = 3;
  Vec2 cell{100, 100};
  Vec2 spacing{0, 0};
  Vec2 padding{0, 0};  // from the left and top edges
  UiFlow flow = UiFlow::Grid;
  ENGINE_FIELDS(columns, cell, spacing, padding, flow)

  // Column and row of a slot (the child's index among the switched-on children).
  int ColumnOf(int slot) const;
  int RowOf(int slot) const;
  // The cell of a slot inside the container's rectangle, `scale` being units per reference pixel.
  UiRect CellRect(int slot, const UiRect& container, Vec2 scale) const;
  // Width and height in reference pixels that `count` children take up (padding included).
  Vec2 ContentSize(int count) const;
  // The same for the children switched on now.
  Vec2 ContentSize() const;
  int Columns() const { return columns < 1 ? 1 : columns; }
};

}  // namespace Engine

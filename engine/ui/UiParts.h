// The interface attachments on one node, found in a single pass over its attachments (the
// hit test and the layout walk ask this of every node they visit, so it must be cheap).
#pragma once

namespace Engine {

class Node;
class UiBox;
class UiButton;
class UiGrid;
class UiGroup;
class UiImage;
class UiScrollBar;
class UiScroller;
class UiSurface;
class UiText;

struct UiParts {
  UiSurface* surface = nullptr;
  UiBox* box = nullptr;
  UiGroup* group = nullptr;
  UiGrid* grid = nullptr;
  UiButton* button = nullptr;
  bool catches = false;  // a live image or label on it catches the pointer

  // The first of each kind, as Node::Get finds them.
  static UiParts Of(const Node& node);
};

}  // namespace Engine

// Group rules, read by walking from a node to the root (one group per node counts).
#include "engine/ui/UiGroup.h"

#include "engine/scene/Node.h"

namespace Engine {

namespace {
template <class F>
void ForGroupsAbove(const Node& node, F&& f) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (const UiGroup* g = n->Get<UiGroup>(); g && g->Enabled()) f(*g);
  }
}
}  // namespace

float UiGroup::AlphaAt(const Node& node) {
  float alpha = 1;
  ForGroupsAbove(node, [&](const UiGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool UiGroup::PointerPassesAt(const Node& node) {
  bool passes = false;
  ForGroupsAbove(node, [&](const UiGroup& g) { passes = passes || !g.blocksPointer; });
  return passes;
}

bool UiGroup::InteractiveAt(const Node& node) {
  bool interactive = true;
  ForGroupsAbove(node, [&](const UiGroup& g) { interactive = interactive && g.interactive; });
  return interactive;
}

}  // namespace Engine

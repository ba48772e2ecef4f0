// The asset check (`orecrew --check-assets`): reads every template and scene the way the
// game would, without running a hook, and reports each problem as one named error line:
// bad JSON, unknown classes, fields and members, wrong types, references to no node,
// missing assets; plus the rules the game adds (which component must share a node with which).
// Animation sets, meshes, materials, sprites and sounds are loaded and checked too, and every
// texture a material names must be an image in the assets.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Node;
class Runtime;
class Log;

struct LintSummary {
  int files = 0;
  int problems = 0;  // error lines
  int warnings = 0;
};

class AssetLint {
 public:
  // A rule sees the built (not yet live) top nodes of one file and logs what is wrong.
  using Rule = std::function<void(const std::string& fileLabel, const std::vector<Node*>& tops, Log& log)>;
  // Rules are constant data registered at start-up, like classes; the same name replaces.
  static void AddRule(const std::string& name, Rule rule);
  // A check over the whole asset tree (what the tables name must exist as assets), run once
  // after every file was read.
  using Check = std::function<void(Runtime& runtime, Log& log)>;
  static void AddCheck(const std::string& name, Check check);

  static LintSummary CheckAll(Runtime& runtime);
  // One template or scene file by asset path ("Prefabs/Cube/Dirt", "Scenes/Loading").
  static void CheckFile(Runtime& runtime, const std::string& path, LintSummary& summary);
};

}  // namespace Engine

// Scene and template files (JSON; format in assets/README.md) and the builder that turns
// their node objects into live nodes. A template holds one node tree, a scene a list of them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/scene/FieldCodec.h"

namespace Engine {

class Node;
class Runtime;

struct TemplateAsset {
  static constexpr std::string_view kKind = "template";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<TemplateAsset> Load(const AssetSource& source, Log& log);

  std::string path;   // "Prefabs/Cube/Dirt"
  std::string name;   // "Dirt"
  std::string label;  // "assets/Prefabs/Cube/Dirt.json"
  nlohmann::json node;
};

struct SceneAsset {
  static constexpr std::string_view kKind = "scene";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<SceneAsset> Load(const AssetSource& source, Log& log);

  std::string path;
  std::string name;
  std::string label;
  nlohmann::json nodes;  // a list of node objects
};

// Builds nodes from a file. Hooks of the built nodes wait until Finish, which resolves the
// file's internal references first, so created hooks see a whole, wired subtree.
class NodeFileBuilder {
 public:
  NodeFileBuilder(Runtime& runtime, std::string fileLabel);

  // Builds one node object (with its subtree) under `parent` (nullptr: a root).
  Node* Build(const nlohmann::json& nodeJson, Node* parent);
  // Resolves references, then runs the hooks of every built top node, in order.
  void Finish();
  // Resolves references and leaves the built nodes as they are, no hook run (a template's
  // prototype, which spawns copy).
  void ResolveOnly();
  // Resolves references and checks them, then frees everything built without running a
  // single hook (the asset check reads files this way). `inspect` sees the built tops first.
  void CheckAndAbandon(const std::function<void(const std::vector<Node*>& tops)>& inspect = {});

  int Errors() const { return _ctx.errors; }
  const std::vector<Node*>& Tops() const { return _tops; }

 private:
  Node* BuildNode(const nlohmann::json& nodeJson, Node* parent, const std::string& path);
  void ReadAttachment(Node& node, const nlohmann::json& json, int index);

  Runtime& _rt;
  BuildContext _ctx;
  std::map<std::string, Node*, std::less<>> _byPath;
  std::vector<Node*> _tops;
  std::vector<Node*> _built;
};

}  // namespace Engine

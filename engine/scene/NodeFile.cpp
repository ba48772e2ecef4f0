// Scene and template files: loading the JSON and building nodes from it.
#include "engine/scene/NodeFile.h"

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

namespace {
// Turns scene and template JSON into live nodes in two stages. Loading parses the text and keeps
// just the node data in an asset; the builder later walks that data, creating a node, its
// settings, its attachments and then its children. References wait until the tree exists, and one
// of three endings follows: run the hooks, leave the nodes as they are, or free them. Bad content
// is reported through a shared context whose node, attachment and field labels say where the
// reader is, so the code keeps moving and clearing those labels.
constexpr std::string_view kJson[] = {".json"};

// Parses the file and takes out its member `key` ("node" object or "nodes" list).
std::optional<nlohmann::json> ReadMember(const AssetSource& source, Log& log, const char* key, bool list,
                                         const char* what) {
  // Both failures are logged here, so callers can pass the empty result on in silence. A template
  // file holding {"nodes": []} logs that a template needs an object member "node".
  std::string error;
  auto json = Json::Parse(source.text, &error);
  if (!json) {
    log.Error(fmt::format("{}: bad JSON: {}", source.Label(), error));
    return std::nullopt;
  }
  // A document that is not an object, such as a bare list, is treated like one without the key and
  // gets the same error.
  auto it = json->is_object() ? json->find(key) : json->end();
  if (it == json->end() || (list ? !it->is_array() : !it->is_object())) {
    log.Error(fmt::format("{}: {} needs {} member \"{}\"", source.Label(), what, list ? "a list" : "an object", key));
    return std::nullopt;
  }
  // Moves the member out instead of copying the tree; the rest of the parsed document is dropped.
  return std::move(*it);
}

// The member pointer says where the JSON goes, so one body serves both asset kinds.
template <class T>
std::shared_ptr<T> Fill(const AssetSource& source, std::optional<nlohmann::json> member, nlohmann::json T::*slot) {
  if (!member) return nullptr;
  auto asset = std::make_shared<T>();
  asset->path = source.path;
  asset->name = source.Name();
  asset->label = source.Label();
  (*asset).*slot = std::move(*member);
  return asset;
}
}  // namespace

std::span<const std::string_view> TemplateAsset::Extensions() { return kJson; }

std::shared_ptr<TemplateAsset> TemplateAsset::Load(const AssetSource& source, Log& log) {
  return Fill(source, ReadMember(source, log, "node", false, "a template"), &TemplateAsset::node);
}

std::span<const std::string_view> SceneAsset::Extensions() { return kJson; }

std::shared_ptr<SceneAsset> SceneAsset::Load(const AssetSource& source, Log& log) {
  return Fill(source, ReadMember(source, log, "nodes", true, "a scene"), &SceneAsset::nodes);
}

// The lookup captures this, so the builder must stay at its address while the context can still
// call it. Paths start at a top node's own name; an unknown one gives nullptr.
NodeFileBuilder::NodeFileBuilder(Runtime& runtime, std::string fileLabel) : _rt(runtime), _ctx(runtime, std::move(fileLabel)) {
  _ctx.findNode = [this](std::string_view path) -> Node* {
    auto it = _byPath.find(path);
    return it == _byPath.end() ? nullptr : it->second;
  };
}

// May be called several times before an ending. The tops share one path table, so a reference in
// one can name a node in another.
Node* NodeFileBuilder::Build(const nlohmann::json& nodeJson, Node* parent) {
  if (!nodeJson.is_object()) {
    _ctx.node.clear();
    _ctx.Error("a node must be an object, got " + std::string(Json::KindName(nodeJson)));
    return nullptr;
  }
  Node* top = BuildNode(nodeJson, parent, "");
  if (top) _tops.push_back(top);
  return top;
}

// Content errors below do not stop the build: the bad part is reported and skipped, and the node
// stays.
Node* NodeFileBuilder::BuildNode(const nlohmann::json& json, Node* parent, const std::string& parentPath) {
  std::string name = "Node";
  if (auto it = json.find("name"); it != json.end()) {
    if (it->is_string()) name = it->get<std::string>();
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  _ctx.node = path;
  _ctx.ClearAttachment();
  _ctx.field.clear();
  Node& node = _rt.NewNode(name, parent, true);
  _built.push_back(&node);
  // emplace keeps the first entry. With two children "Slot" under "Bag", both have the path
  // "Bag/Slot" and a lookup finds the earlier one.
  _byPath.emplace(path, &node);

  // Returns true just when the member is present and readable, so a missing or bad one leaves the
  // node's default in place.
  auto readInto = [&](const char* key, auto& value) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    Json::Error error;
    if (!Json::Read(*it, value, error)) {
      _ctx.field = key;
      _ctx.Error(error.Text());
      _ctx.field.clear();
      return false;
    }
    return true;
  };
  std::string text;
  if (readInto("tag", text)) node.SetTag(text);
  int layer = 0;
  if (readInto("layer", layer)) {
    // LayerBit gives 0 outside this range, so a node on layer 32 would match no layer mask.
    if (layer < 0 || layer > 31) {
      _ctx.field = "layer";
      _ctx.Error("a layer is 0 to 31");
      _ctx.field.clear();
    } else {
      node.SetLayer(layer);
    }
  }
  Vec3 v;
  if (readInto("position", v)) node.SetLocalPosition(v);
  Quat q;
  if (readInto("rotation", q)) node.SetLocalRotation(q);
  if (readInto("scale", v)) node.SetLocalScale(v);
  bool on = true;
  if (readInto("on", on)) {
    // Sets the switch directly, then recomputes the in-tree state, before this node has
    // attachments or children.
    node._onSelf = on;
    node.RefreshOnInTree();
  }
  static const std::string_view known[] = {"name", "tag", "layer", "on", "position", "rotation", "scale", "attachments", "children"};
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known)) {
      _ctx.field = it.key();
      _ctx.Error("unknown node member");
      _ctx.field.clear();
    }
  }
  // Reported this late because the context had no path for this node earlier. With "name": 5 the
  // node is built as "Node" and the error carries that path.
  if (auto it = json.find("name"); it != json.end() && !it->is_string()) {
    _ctx.field = "name";
    _ctx.Error("expected text, got " + std::string(Json::KindName(*it)));
    _ctx.field.clear();
  }

  if (auto it = json.find("attachments"); it != json.end()) {
    if (!it->is_array()) {
      _ctx.field = "attachments";
      _ctx.Error("expected a list");
      _ctx.field.clear();
    } else {
      int index = 0;
      for (const auto& a : *it) ReadAttachment(node, a, index++);
    }
  }
  _ctx.ClearAttachment();
  if (auto it = json.find("children"); it != json.end()) {
    if (!it->is_array()) {
      _ctx.node = path;
      _ctx.field = "children";
      _ctx.Error("expected a list");
      _ctx.field.clear();
    } else {
      for (const auto& child : *it) {
        if (!child.is_object()) {
          // An earlier child's build left its own path in the context, so the parent's is put back
          // before reporting.
          _ctx.node = path;
          _ctx.Error("a child must be an object");
          continue;
        }
        BuildNode(child, &node, path);
      }
    }
  }
  return &node;
}

void NodeFileBuilder::ReadAttachment(Node& node, const nlohmann::json& json, int index) {
  _ctx.SetAttachment(index);
  _ctx.field.clear();
  // The order matters: indexing a const JSON object needs the key to exist, so contains must come
  // before the text check.
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
    _ctx.Error("an attachment needs a text member \"type\"");
    return;
  }
  const std::string type = json["type"];
  _ctx.SetAttachment(index, type);
  const TypeInfo* info = TypeRegistry::Global().Find(type);
  if (!info) {
    _ctx.SetAttachment(index);
    _ctx.Error("unknown class '" + type + "'");
    return;
  }
  if (!info->make) {
    _ctx.Error("the class is abstract");
    return;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
      _ctx.field = it.key();
      _ctx.Error("unknown attachment member");
      _ctx.field.clear();
    }
  }
  // From here on the attachment stays on the node, even if its switch or some fields turn out to
  // be unreadable.
  Attachment& a = node.AddAttachment(info->make());
  if (auto it = json.find("enabled"); it != json.end()) {
    if (it->is_boolean()) {
      a._enabled = it->get<bool>();
    } else {
      _ctx.field = "enabled";
      _ctx.Error("expected true or false");
      _ctx.field.clear();
    }
  }
  auto fields = json.find("fields");
  if (fields == json.end()) return;
  if (!fields->is_object()) {
    _ctx.Error("\"fields\" must be an object");
    return;
  }
  for (auto f = fields->begin(); f != fields->end(); ++f) {
    _ctx.field = f.key();
    const bool found = info->readField(a, f.key(), f.value(), _ctx);
    // The reader was handed the context and may have changed the label, so it is set again for the
    // error below.
    _ctx.field = f.key();
    if (!found) _ctx.Error("unknown field of " + type);
    _ctx.field.clear();
  }
}

// The labels are cleared first so that a reference error is not blamed on the last node read.
void NodeFileBuilder::ResolveOnly() {
  _ctx.node.clear();
  _ctx.ClearAttachment();
  _ctx.field.clear();
  _ctx.RunFixups();
}

void NodeFileBuilder::Finish() {
  ResolveOnly();
  // The flag comes off the whole batch before the first refresh, so hooks of one top do not meet
  // another that is still marked as building.
  for (Node* n : _built) n->_building = false;
  for (Node* top : _tops) {
    if (top->Alive()) _rt.RefreshSubtree(*top);
  }
}

}  // namespace Engine

namespace Engine {

// The building flag is left set, as no hook may run here. The inspect callback must leave the tops
// where they are, since each is then looked up in its parent's child list or the runtime's roots
// and unlinked before being freed.
void NodeFileBuilder::CheckAndAbandon(const std::function<void(const std::vector<Node*>& tops)>& inspect) {
  _ctx.node.clear();
  _ctx.ClearAttachment();
  _ctx.field.clear();
  _ctx.RunFixups();
  if (inspect) inspect(_tops);
  for (Node* top : _tops) {
    if (top->Parent()) {
      auto& siblings = top->Parent()->_children;
      siblings.erase(std::find(siblings.begin(), siblings.end(), top));
      top->_parent = nullptr;
    } else {
      _rt._roots.erase(std::find(_rt._roots.begin(), _rt._roots.end(), top));
    }
    _rt.FreeSubtree(top);
  }
  // Both lists now point at freed nodes, so they are emptied.
  _tops.clear();
  _built.clear();
}

}  // namespace Engine

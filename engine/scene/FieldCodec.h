// Reading attachment fields from scene and template files, and copying them between live
// attachments. Plain values read strictly through the JSON helpers; node and attachment
// references are paths inside the same file, resolved once the whole file is built;
// asset fields name an asset path; signals list bindings to methods by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"

namespace Engine {

class Runtime;
class Node;
class Attachment;
struct TypeInfo;

// The state of building nodes from one file: where we are (for error lines) and the
// references waiting for the whole file to exist.
class BuildContext {
 public:
  BuildContext(Runtime& runtime, std::string file);

  Runtime& rt;
  std::string file;        // "assets/Prefabs/Cube/Dirt.json"
  std::string node;        // path of the node being read, inside the file
  std::string field;
  // The attachment being read, worded only for an error line: "attachment 2 (ObjectPoolManager)".
  void SetAttachment(int index, std::string_view type = {}) {
    _attachmentIndex = index;
    _attachmentType = type;
  }
  void ClearAttachment() { SetAttachment(-1); }
  int errors = 0;

  // One error line: "<file>: node '<node>': <attachment>: field '<field>': <message>".
  void Error(std::string_view message) { ErrorAt(Where(), message); }
  void ErrorAt(const std::string& where, std::string_view message);
  std::string Where() const;

  void Defer(std::function<void()> fixup) { _fixups.push_back(std::move(fixup)); }
  void RunFixups();

  // Finds a node of this file by its path from the file's top ("Bar/Arrow").
  std::function<Node*(std::string_view path)> findNode;

  Assets& GetAssets() const;
  const TypeInfo* FindType(std::string_view name) const;
  bool IsInstance(const TypeInfo& type, const Attachment& candidate) const;

 private:
  std::vector<std::function<void()>> _fixups;
  int _attachmentIndex = -1;
  std::string _attachmentType;
};

// Maps the nodes and attachments of a copied subtree onto their copies.
struct CopyContext {
  std::map<const Trackable*, Trackable*> copies;
  template <class T>
  Ref<T> Remap(const Ref<T>& source) const {
    T* target = source.Get();
    if (!target) return {};
    auto it = copies.find(static_cast<const Trackable*>(target));
    return it == copies.end() ? Ref<T>(target) : Ref<T>(dynamic_cast<T*>(it->second));
  }
};

Node* FindAttachmentNode(BuildContext& ctx, const std::string& path, const std::string& where);
Attachment* FindNamedAttachment(Node& node, std::string_view className, BuildContext& ctx);
template <class T>
T* FirstOfType(Node& node);

template <class T, class Enable = void>
struct FieldCodec {
  static void Read(const nlohmann::json& json, T& value, BuildContext& ctx) {
    Json::Error error;
    if (!Json::Read(json, value, error, Json::ReadPolicy{true})) ctx.Error(error.Text());
  }
  static void Copy(const T& from, T& to, CopyContext&) { to = from; }
};

// A node reference: the path of a node in the same file, or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& json, Ref<T>& value, BuildContext& ctx) {
    if (json.is_null() || (json.is_string() && json.get<std::string>().empty())) {
      value = nullptr;
      return;
    }
    if (!json.is_string()) {
      ctx.Error("expected the path of a node, got " + std::string(Json::KindName(json)));
      return;
    }
    const std::string path = json.get<std::string>();
    const std::string where = ctx.Where();
    Ref<T>* slot = &value;
    ctx.Defer([&ctx, slot, path, where] {
      Node* node = FindAttachmentNode(ctx, path, where);
      if (!node) return;
      if constexpr (std::is_same_v<T, Node>) {
        *slot = node;
      } else {
        T* found = FirstOfType<T>(*node);
        if (!found) {
          ctx.ErrorAt(where, "node '" + path + "' has no " + SimpleTypeName(typeid(T)));
          return;
        }
        *slot = found;
      }
    });
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) { to = ctx.Remap(from); }
};

// An asset: its path.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<AssetType<T>>> {
  static void Read(const nlohmann::json& json, Handle<T>& value, BuildContext& ctx) {
    if (json.is_null() || (json.is_string() && json.get<std::string>().empty())) {
      value = nullptr;
      return;
    }
    if (!json.is_string()) {
      ctx.Error("expected an asset path, got " + std::string(Json::KindName(json)));
      return;
    }
    value = ctx.GetAssets().template Get<T>(json.get<std::string>());
    if (!value) ctx.Error("asset '" + json.get<std::string>() + "' could not be loaded");
  }
  static void Copy(const Handle<T>& from, Handle<T>& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& json, std::vector<T>& value, BuildContext& ctx) {
    if (!json.is_array()) {
      ctx.Error("expected a list, got " + std::string(Json::KindName(json)));
      return;
    }
    value.clear();
    value.resize(json.size());  // read in place: deferred references keep their addresses
    const std::string field = ctx.field;
    for (size_t i = 0; i < json.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Read(json[i], value[i], ctx);
    }
    ctx.field = field;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
  }
};

// A nested record with its own fields (a stop of a bar, a row of settings).
template <class T>
struct FieldCodec<T, std::enable_if_t<HasFields<T>>> {
  static void Read(const nlohmann::json& json, T& value, BuildContext& ctx) {
    if (!json.is_object()) {
      ctx.Error("expected an object, got " + std::string(Json::KindName(json)));
      return;
    }
    const std::string field = ctx.field;
    for (auto it = json.begin(); it != json.end(); ++it) {
      bool found = false;
      value.VisitFields([&](std::string_view name, auto& member) {
        if (found || name != it.key()) return;
        found = true;
        ctx.field = field + "." + std::string(name);
        FieldCodec<std::decay_t<decltype(member)>>::Read(it.value(), member, ctx);
      });
      if (!found) {
        ctx.field = field + "." + it.key();
        ctx.Error("unknown field");
      }
    }
    ctx.field = field;
  }
  static void Copy(const T& from, T& to, CopyContext& ctx) {
    std::vector<const void*> sources;
    from.VisitFields([&](std::string_view, const auto& member) { sources.push_back(&member); });
    size_t i = 0;
    to.VisitFields([&](std::string_view, auto& member) {
      using M = std::decay_t<decltype(member)>;
      FieldCodec<M>::Copy(*static_cast<const M*>(sources[i++]), member, ctx);
    });
  }
};

// Bindings: [{"node": "Path", "type": "Class", "method": "Name"}, ...]
template <class... Args>
struct FieldCodec<Signal<Args...>> {
  using Invoker = typename Signal<Args...>::Invoker;
  static void Read(const nlohmann::json& json, Signal<Args...>& value, BuildContext& ctx) {
    if (!json.is_array()) {
      ctx.Error("expected a list of bindings, got " + std::string(Json::KindName(json)));
      return;
    }
    for (const auto& binding : json) {
      if (!binding.is_object() || !binding.contains("node") || !binding.contains("type") || !binding.contains("method") ||
          !binding["node"].is_string() || !binding["type"].is_string() || !binding["method"].is_string()) {
        ctx.Error("a binding needs text members \"node\", \"type\" and \"method\"");
        continue;
      }
      const std::string path = binding["node"], type = binding["type"], method = binding["method"];
      const std::string where = ctx.Where();
      Signal<Args...>* signal = &value;
      ctx.Defer([&ctx, signal, path, type, method, where] {
        Node* node = FindAttachmentNode(ctx, path, where);
        if (!node) return;
        Attachment* target = FindNamedAttachment(*node, type, ctx);
        const TypeInfo* info = ctx.FindType(type);
        if (!target || !info) {
          ctx.ErrorAt(where, "node '" + path + "' has no " + type);
          return;
        }
        const auto invoke = FindMethod(*info, method);
        if (!invoke) {
          ctx.ErrorAt(where, type + " has no method '" + method + "' taking these arguments");
          return;
        }
        signal->Bind(target, method, *invoke);
      });
    }
  }
  static void Copy(const Signal<Args...>& from, Signal<Args...>& to, CopyContext& ctx) {
    to = from;
    for (auto& entry : to.Entries()) {
      if (entry.target) entry.target = ctx.Remap(entry.target);
    }
  }
  static std::optional<Invoker> FindMethod(const TypeInfo& info, std::string_view method);
};

}  // namespace Engine

#include "engine/scene/FieldCodec.inl"

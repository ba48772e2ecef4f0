// Type registry storage and attaching by class name.
#include "engine/scene/TypeRegistry.h"

#include "engine/runtime/Runtime.h"

namespace Engine {

// Holds the table of attachment classes and attaches them to nodes by name. Insert creates or
// returns an entry, the lookups read it, and Attach uses its factory. The registry is built on the
// first call to Global, so code registering classes during static start-up can already use it.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// A repeated name returns the existing entry with isNew false, even after the error for a
// different type.
TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type, bool& isNew) {
  if (auto it = _byName.find(name); it != _byName.end()) {
    isNew = false;
    if (it->second->type != type)
      CurrentLog().Error("Class name '" + name + "' is registered twice, for different types");
    return *it->second;
  }
  isNew = true;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo& ref = *info;
  // This plain pointer stays valid because moving the unique_ptr into _byName does not move the
  // TypeInfo.
  _byType[type] = &ref;
  _byName.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : _byName) out.push_back(info.get());
  return out;
}

// On failure the node is left unchanged.
Attachment* TypeRegistry::Attach(Node& node, std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (!info) {
    node.Rt().GetLog().Error("Unknown class '" + std::string(name) + "' cannot be attached to '" + node.Path() + "'");
    return nullptr;
  }
  if (!info->make) {
    node.Rt().GetLog().Error("Class '" + std::string(name) + "' is abstract and cannot be attached to '" + node.Path() + "'");
    return nullptr;
  }
  return &node.AddAttachment(info->make());
}

}  // namespace Engine

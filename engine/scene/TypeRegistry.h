// The type registry: attachment classes by name, with the factory, the fields (from
// ENGINE_FIELDS) and the methods that scene and template files may name. Registration is
// explicit, at start-up, before any scene loads.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/Node.h"

namespace Engine {

// Turns an attachment class into a TypeInfo record of type-erased functions, so that code holding
// just a name or an Attachment reference can build it, read and copy its fields and call its
// methods. Add fills the record when Insert reports a new entry, then returns a TypeBuilder on
// which Method calls are chained. One map finds records by name and owns them; the other finds
// them by type. AttachAs checks a named class against Base before it leaves the work to Attach.
class Node;


template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}
  // A method that signals in files may be bound to.
  template <class... Args>
  TypeBuilder& Method(std::string name, void (T::*method)(Args...)) {
    // The wrapper's signature comes from the method's own parameters: a method taking (int, float)
    // is stored as std::function<void(Attachment&, int, float)>. The cast inside is unchecked, so
    // the attachment passed in must really be a T.
    _info.methods[std::move(name)] =
        std::function<void(Attachment&, Args...)>([method](Attachment& a, Args... args) {
          (static_cast<T&>(a).*method)(std::forward<Args>(args)...);
        });
    return *this;
  }

 private:
  TypeInfo& _info;
};

class TypeRegistry {
 public:
  // The process-wide registry (types are constant data: registering twice is a no-op).
  static TypeRegistry& Global();

  template <class T>
  TypeBuilder<T> Add(std::string className);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* FindByType(std::type_index type) const;
  // typeid of a polymorphic reference gives the dynamic type, so the lookup is for the most
  // derived class, not for Attachment.
  const TypeInfo* Of(const Attachment& attachment) const { return FindByType(typeid(attachment)); }
  std::vector<const TypeInfo*> All() const;

  // nullptr and one error line if the name is unknown (or not a Base).
  Attachment* Attach(Node& node, std::string_view name) const;
  template <class Base>
  Base* AttachAs(Node& node, std::string_view name) const;

 private:
  // Holding each record by unique_ptr fixes its address, which the raw pointers in _byType and the
  // reference in TypeBuilder depend on.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _byName;
  std::map<std::type_index, TypeInfo*> _byType;
  TypeInfo& Insert(std::string name, std::type_index type, bool& isNew);
};

template <class T>
TypeBuilder<T> TypeRegistry::Add(std::string className) {
  static_assert(std::is_base_of_v<Attachment, T>, "only attachments are registered");
  bool isNew = false;
  TypeInfo& info = Insert(std::move(className), typeid(T), isNew);
  // A repeated registration leaves factory and field functions alone, but Method calls chained on
  // the returned builder still assign into the existing record.
  if (!isNew) return TypeBuilder<T>(info);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.make = [] { return std::unique_ptr<Attachment>(std::make_unique<T>()); };
  }
  info.isInstance = [](const Attachment& a) { return dynamic_cast<const T*>(&a) != nullptr; };
  if constexpr (HasFields<T>) {
    info.readField = [](Attachment& a, std::string_view field, const nlohmann::json& json, BuildContext& ctx) {
      bool found = false;
      static_cast<T&>(a).VisitFields([&](std::string_view name, auto& member) {
        // VisitFields runs through all fields, so the found flag makes the visitor ignore those
        // after the match.
        if (found || name != field) return;
        found = true;
        ctx.field = std::string(name);
        FieldCodec<std::decay_t<decltype(member)>>::Read(json, member, ctx);
        ctx.field.clear();
      });
      return found;
    };
    info.copyFields = [](const Attachment& from, Attachment& to, CopyContext& ctx) {
      // Fields are paired by position: the first pass collects the source addresses, the second
      // takes them in the same order. Both objects must be a T, and VisitFields must visit the
      // same members in the same order each time, or the cast back from void would read the wrong
      // type.
      std::vector<const void*> sources;
      static_cast<const T&>(from).VisitFields([&](std::string_view, const auto& member) { sources.push_back(&member); });
      size_t i = 0;
      static_cast<T&>(to).VisitFields([&](std::string_view, auto& member) {
        using M = std::decay_t<decltype(member)>;
        FieldCodec<M>::Copy(*static_cast<const M*>(sources[i++]), member, ctx);
      });
    };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      // Field names can be had only from an instance, so registration constructs one T and runs
      // its constructor.
      T probe;
      probe.VisitFields([&](std::string_view field, const auto&) { info.fieldNames.emplace_back(field); });
    }
  } else {
    info.readField = [](Attachment&, std::string_view, const nlohmann::json&, BuildContext&) { return false; };
    info.copyFields = [](const Attachment&, Attachment&, CopyContext&) {};
  }
  return TypeBuilder<T>(info);
}

template <class Base>
Base* TypeRegistry::AttachAs(Node& node, std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (info && info->make) {
    // A temporary instance answers the type question before the node is touched, so a class of the
    // wrong kind is never attached. An unknown name or a class without a factory skips this check
    // and goes to Attach.
    auto probe = info->make();
    if (!dynamic_cast<Base*>(probe.get())) {
      CurrentLog().Error("Class '" + std::string(name) + "' is not a " + SimpleTypeName(typeid(Base)));
      return nullptr;
    }
  }
  return dynamic_cast<Base*>(Attach(node, name));
}

}  // namespace Engine

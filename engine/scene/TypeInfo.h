// What the registry knows of one attachment class: its name, factory, fields and methods.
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

namespace Engine {

class Attachment;
class BuildContext;
struct CopyContext;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Attachment>()> make;  // empty for abstract classes
  std::function<bool(const Attachment&)> isInstance;
  // Reads one named field from a file; false when the class has no such field.
  std::function<bool(Attachment&, std::string_view, const nlohmann::json&, BuildContext&)> readField;
  std::function<void(const Attachment&, Attachment&, CopyContext&)> copyFields;
  std::vector<std::string> fieldNames;
  std::map<std::string, std::any, std::less<>> methods;  // name -> std::function<void(Attachment&, Args...)>
};

}  // namespace Engine

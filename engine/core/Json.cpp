// JSON parsing with positioned errors and value kind names.
#include "engine/core/Json.h"

#include <fmt/format.h>

#include "engine/core/Numbers.h"

namespace Engine::Json {

// Formats the float as its shortest round-trip text and parses that back as a double; should the
// parse fail, the plain widening stands in.
double Detail::ShortestFloat(float value) {
  return ParseReal(fmt::format("{}", value)).value_or(static_cast<double>(value));
}

std::string_view KindName(const Value& value) {
  switch (value.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return "true/false";
    // nlohmann parses non-negative integers as unsigned and negative ones as signed, a difference
    // that means nothing to a reader of the message.
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned: return "a whole number";
    case Value::value_t::number_float: return "a number";
    case Value::value_t::string: return "text";
    case Value::value_t::array: return "a list";
    case Value::value_t::object: return "an object";
    default: return "something else";
  }
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
  try {
    return Value::parse(text.begin(), text.end());
  } catch (const Value::parse_error& e) {
    if (error) {
      // count lines up to the failing byte for a position a person can find
      size_t line = 1, column = 1;
      for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      std::string what = e.what();
      // The library's text starts with its own id and position, so only the part from "syntax
      // error" on is kept.
      const auto at = what.find("syntax error");
      *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               (at == std::string::npos ? what : what.substr(at));
    }
    return std::nullopt;
  }
}

}  // namespace Engine::Json

// Build context: error lines with the file, node, attachment and field, and deferred references.
#include "engine/scene/FieldCodec.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

// Carries the position inside a file while its nodes are read, turns it into error lines, and
// holds back references until their targets exist. Readers queue closures that look up nodes and
// attachments, and RunFixups runs them after the build. The closures keep the text of Where from
// the moment they were queued, because node and field have moved on by then.
BuildContext::BuildContext(Runtime& runtime, std::string fileLabel) : rt(runtime), file(std::move(fileLabel)) {}

std::string BuildContext::Where() const {
  std::string where = file;
  if (!node.empty()) where += ": node '" + node + "'";
  if (_attachmentIndex >= 0) {
    where += fmt::format(": attachment {}", _attachmentIndex);
    if (!_attachmentType.empty()) where += " (" + _attachmentType + ")";
  }
  if (!field.empty()) where += ": field '" + field + "'";
  return where;
}

void BuildContext::ErrorAt(const std::string& where, std::string_view message) {
  ++errors;
  rt.GetLog().Error(where + ": " + std::string(message));
}

void BuildContext::RunFixups() {
  // Taken out before the loop, so a fixup that defers another appends to the member list and not
  // to the one being walked; the new one waits for the next call.
  auto fixups = std::move(_fixups);
  _fixups.clear();
  for (auto& fixup : fixups) fixup();
}

Assets& BuildContext::GetAssets() const { return rt.GetAssets(); }

const TypeInfo* BuildContext::FindType(std::string_view name) const { return TypeRegistry::Global().Find(name); }

bool BuildContext::IsInstance(const TypeInfo& type, const Attachment& candidate) const {
  return type.isInstance && type.isInstance(candidate);
}

Node* FindAttachmentNode(BuildContext& ctx, const std::string& path, const std::string& where) {
  Node* node = ctx.findNode ? ctx.findNode(path) : nullptr;
  if (!node) ctx.ErrorAt(where, "no node '" + path + "' in this file");
  return node;
}

Attachment* FindNamedAttachment(Node& node, std::string_view className, BuildContext& ctx) {
  const TypeInfo* type = ctx.FindType(className);
  // An unknown class and a node without a match both give nullptr.
  if (!type) return nullptr;
  for (const auto& a : node.Attachments())
    if (ctx.IsInstance(*type, *a)) return a.get();
  return nullptr;
}

}  // namespace Engine

// The object factory: scene objects from templates named by short ids under three fixed
// folders (blocks by cell string, drops by id, others by name), from whole template paths,
// and as copies of live objects. A missing template gives nothing and an error line with the path.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/SceneSingleton.h"

class CreateController : public Quillfen::DesignPattern::SceneSingleton<CreateController> {
 public:
  static constexpr std::string_view kItemMergePath = "Prefabs/UI/ItemMerge";
  static constexpr Engine::Vec3 kFighterEuler{0, -180, 0};

  std::string resourcePath = "Prefabs/Resource/";
  std::string cubePath = "Prefabs/Cube/";
  std::string templatePath = "Prefabs/";

  // cubePath + id at position, rotation (world).
  Engine::Node* CreateCubeObj(std::string_view id, const Engine::Vec3& position, const Engine::Quat& rotation);
  // resourcePath + id at position, rotation (world).
  Engine::Node* CreateResourceObj(std::string_view id, const Engine::Vec3& position, const Engine::Quat& rotation);
  // The path itself under parent, keeping the template's own pose as its local pose (no
  // parent: at the scene's top level).
  Engine::Node* CreateResourceObj(std::string_view path, Engine::Node* parent);
  // templatePath + id under parent (local pose from the template).
  Engine::Node* CreateTemplateObj(std::string_view id, Engine::Node* parent);
  // templatePath + id at position, rotation (world).
  Engine::Node* CreateTemplateObj(std::string_view id, const Engine::Vec3& position, const Engine::Quat& rotation);
  // The path itself at position, rotation (world), at the scene's top level: parent is not used.
  Engine::Node* CreateObject(std::string_view path, const Engine::Vec3& position, const Engine::Quat& rotation,
                             Engine::Node* parent);
  // As CreateObject, then turned to the angles (0, -180, 0): fighters face the camera.
  Engine::Node* CreateObjectFighter(std::string_view path, const Engine::Vec3& position, const Engine::Quat& rotation,
                                    Engine::Node* parent);
  // A copy of a live object (its whole subtree) at the top level, moved to position.
  Engine::Node* CreateObject(const Engine::Node& clone, const Engine::Vec3& position);
  // A copy of the object a component (or node) sits on, under parent with the original's
  // local pose; answers the copy's counterpart of clone.
  template <class T>
  T* CreateObject(const T& clone, Engine::Node* parent);
  // "Prefabs/UI/ItemMerge" under parent at local position zero; answers its merge item.
  template <class ItemMergeT>
  ItemMergeT* CreateItemMerge(Engine::Node* parent);

 private:
  Engine::Node* SpawnFrom(std::string_view caller, std::string_view path, const Engine::SpawnOptions& options);
  Engine::Node& CopyUnder(const Engine::Node& clone, Engine::Node* parent);
};

template <class T>
T* CreateController::CreateObject(const T& clone, Engine::Node* parent) {
  if constexpr (std::is_same_v<T, Engine::Node>) {
    return &CopyUnder(clone, parent);
  } else {
    static_assert(std::is_base_of_v<Engine::Attachment, T>, "copies are made of nodes and attachments");
    const Engine::Node& source = clone.GetNode();
    // the clone's place among the node's components of its type finds its counterpart
    std::vector<T*> originals;
    source.GetAll<T>(originals);
    size_t index = 0;
    while (index < originals.size() && originals[index] != &clone) ++index;
    Engine::Node& copy = CopyUnder(source, parent);
    std::vector<T*> copies;
    copy.GetAll<T>(copies);
    if (index >= copies.size()) {
      Rt().GetLog().Error("CreateController.CreateObject: the copy of '" + source.Path() + "' has no " +
                          Engine::SimpleTypeName(typeid(T)));
      return nullptr;
    }
    return copies[index];
  }
}

template <class ItemMergeT>
ItemMergeT* CreateController::CreateItemMerge(Engine::Node* parent) {
  Engine::SpawnOptions options;
  options.parent = parent;
  options.local = true;
  options.position = Engine::Vec3::Zero();
  Engine::Node* made = SpawnFrom("CreateItemMerge", kItemMergePath, options);
  if (!made) return nullptr;
  auto* item = made->FindBelow<ItemMergeT>(Engine::Inactive::Include);
  if (!item)
    Rt().GetLog().Error("CreateController.CreateItemMerge: '" + std::string(kItemMergePath) + "' has no " +
                        Engine::SimpleTypeName(typeid(ItemMergeT)));
  return item;
}

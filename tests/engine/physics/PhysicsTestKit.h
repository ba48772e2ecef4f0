// Small scene builders for the physics tests: static boxes, bodies, and an attachment that
// records the contacts and zone events its node receives.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereShape.h"
#include "engine/runtime/Runtime.h"

namespace PhysicsKit {

inline Engine::Node& Box(Engine::Runtime& rt, const std::string& name, const Engine::Vec3& position,
                         const Engine::Vec3& size = Engine::Vec3::One(), Engine::LayerId layer = 0) {
  Engine::Node& node = rt.MakeNode(name);
  node.SetLayer(layer);
  node.SetPosition(position);
  node.Attach<Engine::BoxShape>().SetSize(size);
  return node;
}

inline Engine::Node& Ball(Engine::Runtime& rt, const std::string& name, const Engine::Vec3& position, float radius) {
  Engine::Node& node = rt.MakeNode(name);
  node.SetPosition(position);
  node.Attach<Engine::SphereShape>().SetRadius(radius);
  return node;
}

// What a node heard from the physics, in order: "contact:<other>", "enter:<other>", ...
class Recorder : public Engine::Attachment {
 public:
  std::vector<std::string> heard;
  std::vector<Engine::Vec3> normals;

  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& h : heard)
      if (h.rfind(prefix, 0) == 0) ++n;
    return n;
  }

 protected:
  void OnContact(const Engine::Contact& contact) override {
    heard.push_back("contact:" + contact.other.GetNode().Name());
    normals.push_back(contact.normal);
  }
  void OnZone(Engine::ZonePhase phase, Engine::Shape& other) override {
    const char* names[] = {"enter:", "stay:", "exit:"};
    heard.push_back(names[static_cast<int>(phase)] + other.GetNode().Name());
  }
};

}  // namespace PhysicsKit

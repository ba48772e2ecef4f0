// ObjectPool: the scene singleton that keeps short-lived objects (coins, resource pieces,
// bullets) after use, hands a sleeping one out again for the same kind, creates templates
// ahead of time one by one, and lets objects asleep for too long destroy themselves.
#pragma once

#include <functional>
#include <map>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/SceneSingleton.h"

namespace Engine {
class TypeRegistry;
}

namespace PoolingObject::Runtime {

class TimePool;

class ObjectPool : public Quillfen::DesignPattern::SceneSingleton<ObjectPool> {
 public:
  // Set in the scene.
  Engine::Handle<Engine::TemplateAsset> rootObject;  // the container made for objects created with parent
  float timeVisit = 0;                               // seconds an object may sleep before it goes
  ENGINE_FIELDS(rootObject, timeVisit)

  std::vector<std::string> lstTypeObject;  // kinds, in the order each got its first object
  std::map<std::string, std::vector<Engine::Ref<Engine::Node>>, std::less<>> objectPool;  // kind -> its objects
  std::vector<Engine::Ref<Engine::Node>> allObject;  // every object made, in creation order
  std::queue<Engine::Handle<Engine::TemplateAsset>> objectGradually;  // waiting for ahead-of-time creation
  bool generationObjectCompleted = true;

  // A sleeping object of the kind, woken; else a new active one from the template at
  // pathObject (inside a fresh container, or on its own). nullptr after logging when the
  // template is missing.
  Engine::Node* GetObjectContentParent(std::string_view objectName, std::string_view pathObject);
  Engine::Node* GetObjectNotParent(std::string_view objectName, std::string_view pathObject);
  // Queues the template for ahead-of-time creation: one sleeping object every 0.05 s.
  void InitObjectPool(std::string_view pathObject);

  // Records now as the object's last use. Call right after getting it.
  void ActivePooledObject(Engine::Node& object);
  // Puts the object to sleep and starts or refreshes its countdown with timeVisit.
  void DeActivePooledObject(Engine::Node& object);
  void DestroyPooledObject(Engine::Node& object);
  // Destroys the sleeping objects and forgets every object; objects still in use finish
  // their work and go by their own countdown once put to sleep.
  void ClearOldObject();

 private:
  enum class Container : bool { No, Yes };

  Engine::Node* GetObject(std::string_view objectName, std::string_view pathObject, Container container);
  Engine::Node* WakeSleeping(std::string_view objectName);
  Engine::Node* CreateObject(const Engine::TemplateAsset& source, Container container);
  Engine::Node* MakeContainer(const Engine::TemplateAsset& source);
  void Register(Engine::Node& object);
  Engine::Handle<Engine::TemplateAsset> LoadTemplate(std::string_view pathObject, std::string_view caller);
  TimePool* TimerOf(Engine::Node& object, std::string_view caller);
  Engine::Routine CreateGradually(Engine::Handle<Engine::TemplateAsset> first);
};

// Registers "ObjectPool", "ObjectPoolManager" and "TimePool" for scene and template files.
void RegisterPoolTypes(Engine::TypeRegistry& registry);

}  // namespace PoolingObject::Runtime

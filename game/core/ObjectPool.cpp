// Object pool: kinds by template name, Refs to the objects it made, and one timed routine
// that creates queued templates one at a time.
#include "game/core/ObjectPool.h"

#include <fmt/format.h>

#include <utility>

#include "engine/runtime/Runtime.h"
#include "game/core/TimePool.h"

namespace PoolingObject::Runtime {

namespace {
// Game seconds before each ahead-of-time creation: ten queued templates take at least 0.5 s.
constexpr double kGradualCreationStep = 0.05;

// A Ref can still reach a node that is already on its way out; such a node must be neither woken
// nor discarded again.
bool StillExists(const Engine::Ref<Engine::Node>& object) { return object && !object->Retiring(); }
}  // namespace

Engine::Node* ObjectPool::GetObjectContentParent(std::string_view objectName, std::string_view pathObject) {
  return GetObject(objectName, pathObject, Container::Yes);
}

Engine::Node* ObjectPool::GetObjectNotParent(std::string_view objectName, std::string_view pathObject) {
  return GetObject(objectName, pathObject, Container::No);
}

// The container choice matters only for a new object; a woken one keeps the layout it was made
// with. Lookup goes by objectName while new objects are filed under the template's name, so reuse
// needs the two to be equal.
Engine::Node* ObjectPool::GetObject(std::string_view objectName, std::string_view pathObject, Container container) {
  if (Engine::Node* sleeping = WakeSleeping(objectName)) return sleeping;
  auto source = LoadTemplate(pathObject, container == Container::Yes ? "GetObjectContentParent" : "GetObjectNotParent");
  if (!source) return nullptr;
  return CreateObject(*source, container);
}

Engine::Node* ObjectPool::WakeSleeping(std::string_view objectName) {
  auto kind = objectPool.find(objectName);
  if (kind == objectPool.end()) return nullptr;
  // destroyed entries stay in the list until ClearOldObject; they are only skipped
  for (const auto& object : kind->second) {
    if (!StillExists(object) || object->OnSelf()) continue;
    object->SetOn(true);
    return object.Get();
  }
  return nullptr;
}

Engine::Node* ObjectPool::CreateObject(const Engine::TemplateAsset& source, Container container) {
  Engine::Node* holder = container == Container::Yes ? MakeContainer(source) : nullptr;
  Engine::Node* object = Rt().Spawn(source);
  if (!object) {
    Rt().GetLog().Error(fmt::format("ObjectPool: could not make an object of '{}'", source.path));
    // The container was spawned before the object, so it has to go too or it would stay behind
    // empty.
    if (holder) holder->Discard();
    return nullptr;
  }
  // Must come before Register, which files the object under its current name.
  object->SetName(source.name);
  object->SetOn(true);  // handed out active even if the template is saved switched off
  Register(*object);
  allObject.emplace_back(object);
  if (holder) {
    object->SetParent(holder, Engine::KeepWorld::Yes);
    holder->SetName(source.name);
    // The timer sits on the container so that its time-out removes container and object together.
    // It is told which object to watch because the container itself stays on while the object
    // sleeps.
    holder->Attach<TimePool>().SetPooledObject(*object);
  } else {
    object->Attach<TimePool>().SetPooledObject(*object);
  }
  return object;
}

// A null result does not stop creation: CreateObject then puts the timer on the object itself.
Engine::Node* ObjectPool::MakeContainer(const Engine::TemplateAsset& source) {
  if (!rootObject) {
    Rt().GetLog().Error(fmt::format("ObjectPool on '{}': rootObject is not set; '{}' is made without a container",
                                    GetNode().Path(), source.path));
    return nullptr;
  }
  Engine::Node* holder = Rt().Spawn(*rootObject);
  if (!holder) {
    Rt().GetLog().Error(fmt::format("ObjectPool: could not make the container '{}' for '{}'; made without one",
                                    rootObject->path, source.path));
    return nullptr;
  }
  holder->SetOn(true);
  return holder;
}

void ObjectPool::Register(Engine::Node& object) {
  // try_emplace leaves an existing list untouched and reports whether the kind is new, so a name
  // enters lstTypeObject once until ClearOldObject empties both.
  auto [kind, isNew] = objectPool.try_emplace(object.Name());
  kind->second.emplace_back(object);
  if (isNew) lstTypeObject.push_back(object.Name());
}

Engine::Handle<Engine::TemplateAsset> ObjectPool::LoadTemplate(std::string_view pathObject, std::string_view caller) {
  auto& assets = Rt().GetAssets();
  // checked first so a missing path is one line with the pool's context, not two
  if (!assets.Exists<Engine::TemplateAsset>(pathObject)) {
    Rt().GetLog().Error(fmt::format("ObjectPool.{}: no template at '{}'; skipped", caller, pathObject));
    return nullptr;
  }
  auto source = assets.Get<Engine::TemplateAsset>(pathObject);
  if (!source) Rt().GetLog().Error(fmt::format("ObjectPool.{}: template '{}' could not be loaded; skipped", caller, pathObject));
  return source;
}

// The flag is true while no creation routine runs. The first call takes its template straight back
// out and starts the routine; calls made while it runs only add to the queue, which that routine
// drains in order.
void ObjectPool::InitObjectPool(std::string_view pathObject) {
  auto source = LoadTemplate(pathObject, "InitObjectPool");
  if (!source) return;  // never queued, so the creation routine cannot stall on it
  objectGradually.push(std::move(source));
  if (!generationObjectCompleted) return;
  generationObjectCompleted = false;
  auto first = std::move(objectGradually.front());
  objectGradually.pop();
  // If the routine does not start, the flag is restored; otherwise later calls would queue
  // templates that nothing takes out.
  if (!Start(CreateGradually(std::move(first)))) generationObjectCompleted = true;
}

// The handle is taken by value so the coroutine holds the template across its waits.
Engine::Routine ObjectPool::CreateGradually(Engine::Handle<Engine::TemplateAsset> first) {
  Engine::Handle<Engine::TemplateAsset> next = std::move(first);
  while (next) {
    co_await Engine::WaitGameSeconds{kGradualCreationStep};
    // Putting the object to sleep also starts its countdown, so one made ahead of time and left
    // unused for timeVisit seconds is destroyed like any other.
    if (Engine::Node* object = CreateObject(*next, Container::Yes)) DeActivePooledObject(*object);
    next = nullptr;
    if (!objectGradually.empty()) {
      next = std::move(objectGradually.front());
      objectGradually.pop();
    }
  }
  generationObjectCompleted = true;
}

// The search begins at the object and goes upward, which finds the timer in both layouts: on the
// object itself or on its container.
TimePool* ObjectPool::TimerOf(Engine::Node& object, std::string_view caller) {
  if (auto* timer = object.FindAbove<TimePool>()) return timer;
  Rt().GetLog().Error(fmt::format("ObjectPool.{}: '{}' has no TimePool on itself or above; not a pooled object",
                                  caller, object.Path()));
  return nullptr;
}

void ObjectPool::ActivePooledObject(Engine::Node& object) {
  if (TimePool* timer = TimerOf(object, "ActivePooledObject")) timer->Active();
}

void ObjectPool::DeActivePooledObject(Engine::Node& object) {
  // Looked up before anything changes: an object without a timer stays on, since nothing would
  // ever time it out.
  TimePool* timer = TimerOf(object, "DeActivePooledObject");
  if (!timer) return;
  object.SetOn(false);
  timer->DeActive(timeVisit);
}

// Discards the object alone. If its timer is on a container with a running countdown, that timer
// sees the object has expired and removes the container at time-out.
void ObjectPool::DestroyPooledObject(Engine::Node& object) { object.Discard(); }

void ObjectPool::ClearOldObject() {
  // objects still in use carry money and resources: they finish, sleep, and time out alone
  for (const auto& object : allObject) {
    if (StillExists(object) && !object->OnSelf()) DestroyPooledObject(*object);
  }
  // Objects still in use drop out of the lists as well, so they are never handed out again.
  // Templates waiting in objectGradually are kept and still get created.
  objectPool.clear();
  allObject.clear();
  lstTypeObject.clear();
}

}  // namespace PoolingObject::Runtime

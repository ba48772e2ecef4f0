// Digging pebbles: pool, bus and timed routines working together.
#include "apps/sandbox/SandboxDigger.h"

#include <any>

#include "engine/runtime/Runtime.h"
#include "game/core/ObjectPool.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"

namespace Sandbox {

// Each finished cooldown runs EndTask, which wakes a pooled pebble at a random spot, sends its
// column over the bus and starts a routine that puts it back to sleep. Nothing happens between
// digs, so UpdateTask is empty.
void SandboxDigger::UpdateTask(Cooldown::CooldownData&) {}

void SandboxDigger::EndTask() {
  // Restarted ahead of the early returns, so a missing pool or pebble costs one dig and not all
  // later ones.
  CooldownController().StartCooldown();  // dig again next period
  auto* pool = PoolingObject::Runtime::ObjectPool::Instance();
  if (!pool) return;
  Engine::Node* pebble = pool->GetObjectNotParent("Pebble", pebblePath);
  if (!pebble) return;
  pool->ActivePooledObject(*pebble);
  auto& rng = Rt().GetRng();
  const int column = rng.IntIn(0, 6);
  pebble->SetPosition({static_cast<float>(column), 0, static_cast<float>(rng.IntIn(0, 10))});
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(kDigTopic, std::any(column));
  Engine::Ref<Engine::Node> held(pebble);
  Start(Utils::WaitForAction(
      [held] {
        // The pool is looked up again and the Ref tested, since either may be gone after the
        // delay.
        auto* p = PoolingObject::Runtime::ObjectPool::Instance();
        if (p && held) p->DeActivePooledObject(*held);
      },
      pebbleSeconds));
}

}  // namespace Sandbox

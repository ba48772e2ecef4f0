// Registration of the sandbox attachments.
#include "apps/sandbox/SandboxTypes.h"

#include "apps/sandbox/MapSandbox.h"
#include "apps/sandbox/SandboxDigger.h"
#include "apps/sandbox/SandboxTally.h"
#include "apps/sandbox/Spinner.h"
#include "engine/scene/TypeRegistry.h"

namespace Sandbox {

// Ties each sandbox attachment class to the name the global registry knows it by. The benchmarks
// that play a sandbox scene call this before LoadSceneNow.
void RegisterSandboxTypes() {
  auto& registry = Engine::TypeRegistry::Global();
  registry.Add<SandboxDigger>("SandboxDigger");
  registry.Add<SandboxTally>("SandboxTally");
  registry.Add<Spinner>("Spinner");
  registry.Add<MapSandbox>("MapSandbox");
}

}  // namespace Sandbox

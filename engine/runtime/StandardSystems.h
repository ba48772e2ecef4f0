// The engine's standard facilities, installed in every runtime in one fixed order, so the
// passes they share run in the same order in every game and every test.
#pragma once

namespace Engine {

class Runtime;

void InstallStandardSystems(Runtime& runtime);

}  // namespace Engine

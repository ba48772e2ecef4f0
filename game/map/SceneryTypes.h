// Registers the object factory and the scenery for scene and template files:
// "CreateController", "GenerateEnvironmentController" and "EnvironmentInformation".
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterSceneryTypes(Engine::TypeRegistry& registry);

// The render-side attachment classes that scene and template files may name.
#pragma once

namespace Engine {

class TypeRegistry;

// MeshView, LineView, DirectionalLight.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine

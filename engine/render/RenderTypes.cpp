// Registers the render-side attachments with their file fields.
#include "engine/render/RenderTypes.h"

#include "engine/render/DirectionalLight.h"
#include "engine/render/LineView.h"
#include "engine/render/MeshView.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<MeshView>("MeshView");
  registry.Add<LineView>("LineView");
  registry.Add<DirectionalLight>("DirectionalLight");
}

}  // namespace Engine

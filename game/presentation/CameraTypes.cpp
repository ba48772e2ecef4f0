// Registration of the camera rigs; their scene-set fields come from ENGINE_FIELDS.
#include "game/presentation/CameraTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/CameraCinematic.h"
#include "game/presentation/ChildMoveFollowCamera.h"
#include "game/presentation/FacingFollowCamera.h"
#include "game/presentation/MoveFollowCamera.h"

// Binds each rig class to the name that scene and template files use, so a renamed string no
// longer matches files carrying the old one.
void RegisterCameraTypes(Engine::TypeRegistry& registry) {
  registry.Add<MoveFollowCamera>("MoveFollowCamera");
  registry.Add<CameraCinematic>("CameraCinematic");
  // Empty brackets select the default base, Engine::Attachment.
  registry.Add<ChildMoveFollowCamera<>>("ChildMoveFollowCamera");
  registry.Add<FacingFollowCamera>("FacingFollowCamera");
}

// Registers the camera rigs for scene and template files: "MoveFollowCamera",
// "CameraCinematic", "ChildMoveFollowCamera" and "FacingFollowCamera".
#pragma once

namespace Engine {
class TypeRegistry;
}

void RegisterCameraTypes(Engine::TypeRegistry& registry);

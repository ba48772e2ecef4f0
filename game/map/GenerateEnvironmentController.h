// The scenery controller: lays a strip of scenery pieces beside the mining grid, recycles the
// pieces left behind the camera to the far end as the camera advances (so the strip never
// ends), and places the backdrop mountain. A member of the follow camera.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/map/EnvironmentInformation.h"
#include "game/presentation/ChildMoveFollowCamera.h"

class GenerateEnvironmentController
    : public ChildMoveFollowCamera<Quillfen::DesignPattern::SceneSingleton<GenerateEnvironmentController>> {
 public:
  // The camera must go more than this far past the last recycling before pieces move on.
  static constexpr float kRecycleDistance = 30;
  // The mountain stands this far beyond the camera.
  static constexpr float kMountainDistance = 28;
  static constexpr Engine::Vec3 kStripStart{0.5f, 0, 0};
  static constexpr Engine::Vec3 kStripEnd{0, 0, 100};
  static constexpr float kStripWidth = 8;
  // A strip of more pieces than this is a template far too short: laying stops there.
  static constexpr size_t kMaxPieces = 1000;

  // Set in the scene: the piece templates (each with an EnvironmentInformation on its top
  // node) and the backdrop mountain.
  std::vector<Engine::Handle<Engine::TemplateAsset>> _environmentInformations;
  Engine::Ref<Engine::Node> mountain;
  ENGINE_FIELDS(_environmentInformations, mountain)

  // The laid pieces per side, front to back (only the right side is laid).
  std::vector<Engine::Ref<EnvironmentInformation>> leftEnvironments;
  std::vector<Engine::Ref<EnvironmentInformation>> rightEnvironments;
  Engine::Vec3 lastCameraPosition;

  // A fresh strip: the old pieces go, new ones are laid from the front, the camera's place is
  // remembered and the controller stands at the world origin.
  void Initialize();
  // Shows or hides the mountain and stands it kMountainDistance beyond the camera.
  void SetMountainPosition(bool enable);
  // Lays random pieces under the controller from start back to end z (width is not used).
  // No templates, a template without a piece, or a piece of length <= 0 stops it with an error.
  void GenerateEnvironment(const Engine::Vec3& start, const Engine::Vec3& end, float width);
  // On every camera move: once the camera is more than kRecycleDistance past the last
  // recycling, the pieces it passed go to the back. The controller itself stays.
  void ExecuteMoveCamera(const Engine::Vec3& pos, float duration) override;

 protected:
  void OnFirstFrame() override;

 private:
  void RecycleSide(std::vector<Engine::Ref<EnvironmentInformation>>& side);
  const Engine::Node* CameraNode() const;
};

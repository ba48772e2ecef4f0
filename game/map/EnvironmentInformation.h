// One scenery piece of the strip beside the grid: its length along the strip and its looks.
// The piece wears skin ((level - 1) div 5) mod 5 of the saved level, taken at its first run
// and again at every level change.
#pragma once

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

// One look of a piece: the materials of its renderer, slot by slot.
struct WallEnvironmentSkin {
  std::vector<Engine::Handle<Engine::Material>> materials;
  ENGINE_FIELDS(materials)
};

class EnvironmentInformation : public Engine::Attachment {
 public:
  static constexpr int kLevelsPerSkin = 5;
  static constexpr int kSkinCycle = 5;

  // Set on the template.
  float height = 0;  // length along the strip
  float width = 2;   // not read
  std::vector<WallEnvironmentSkin> _skins;
  Engine::Ref<Engine::MeshView> _meshRenderer;  // the one on this node when not set
  ENGINE_FIELDS(height, width, _skins, _meshRenderer)

  // The skin number of a level (from 1): levels 1-5 -> 0, 6-10 -> 1, ..., 26-30 -> 0 again.
  static int SkinIndexOfLevel(int level);
  // Puts on the skin of the saved level (logged and skipped when there is no level to read).
  void UpdateSkin();
  // Puts on the skin of the level: a number past the skin list leaves the look as it is.
  void ApplySkinOfLevel(int level);

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  bool _subscribed = false;
};

// The skin follows the level record through "LevelChange"; a skin replaces the renderer's shared materials.
#include "game/map/EnvironmentInformation.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/CallBackObserver.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"

namespace {

// Dresses a scenery piece in the skin that belongs to the saved level. The first frame subscribes
// UpdateSkin to the level change key and also runs it once; UpdateSkin reads the level and hands
// it to ApplySkinOfLevel, which checks it and sets the materials. Each failed check returns before
// the renderer is touched, so the old look stays.
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

}  // namespace

// Level 7 gives 6 / 5 = 1, and level 26 gives 25 / 5 = 5, which wraps to 0. Levels far enough
// below 1 would give a negative index, so ApplySkinOfLevel turns those away first.
int EnvironmentInformation::SkinIndexOfLevel(int level) { return ((level - 1) / kLevelsPerSkin) % kSkinCycle; }

void EnvironmentInformation::OnFirstFrame() {
  Bus().AddObserver(Const::ObserverKey::LEVEL_CHANGE,
                    Quillfen::DesignPattern::CallBackObserver(this, &EnvironmentInformation::UpdateSkin));
  _subscribed = true;
  // The bus only reports later changes, so the level already in force has to be read here.
  UpdateSkin();
}

void EnvironmentInformation::OnDiscarded() {
  if (!_subscribed) return;
  // The observer is built anew for the removal, so it must name the same object and method as the
  // one added in OnFirstFrame.
  Bus().RemoveObserver(Const::ObserverKey::LEVEL_CHANGE,
                       Quillfen::DesignPattern::CallBackObserver(this, &EnvironmentInformation::UpdateSkin));
  _subscribed = false;
}

void EnvironmentInformation::UpdateSkin() {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves) return;
  auto* record = saves->LevelSaveData();
  if (!record) {
    Rt().GetLog().Error(
        fmt::format("EnvironmentInformation on '{}': no level record; the look stays", GetNode().Path()));
    return;
  }
  ApplySkinOfLevel(record->GetCurrentLevel());
}

void EnvironmentInformation::ApplySkinOfLevel(int level) {
  if (_skins.empty()) return;  // a piece with one fixed look
  if (level < 1) {
    Rt().GetLog().Error(
        fmt::format("EnvironmentInformation on '{}': level {} has no skin; the look stays", GetNode().Path(), level));
    return;
  }
  const int index = SkinIndexOfLevel(level);
  // The cycle length is fixed while the list is set per template: with three skins, level 16 gives
  // index 3 and ends here.
  if (index >= static_cast<int>(_skins.size())) {
    Rt().GetLog().Warning(fmt::format("EnvironmentInformation on '{}': skin {} of level {} is past its {} skins",
                                      GetNode().Path(), index, level, _skins.size()));
    return;
  }
  if (!_meshRenderer) _meshRenderer = GetNode().Get<Engine::MeshView>();
  if (!_meshRenderer) {
    Rt().GetLog().Error(fmt::format("EnvironmentInformation on '{}': no MeshView to dress", GetNode().Path()));
    return;
  }
  _meshRenderer->SetMaterials(_skins[static_cast<size_t>(index)].materials);
}

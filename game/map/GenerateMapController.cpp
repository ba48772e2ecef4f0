// Map builder: the grid pass over the table, grid targets by exact cell position, the later
// front-first sort of the rows, the camera advance and the scrolling background tiles.
#include "game/map/GenerateMapController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshView.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "game/config/DataConfigLoader.h"
#include "game/map/CreateController.h"
#include "game/map/ResourceStateManager.h"
#include "game/map/TargetManager.h"
#include "game/presentation/CameraCinematic.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/save/SoliderRecords.h"

namespace {
// Builds the block grid from a map table and moves the view on as rows are used up.
// GenerateGirdMap resets the miner columns, spawns a block per filled cell, puts it under the grid
// target of its x and z, and files that target in rowTargets by z. A short routine then sorts the
// rows front first; GetStartPosition and CheckCameraMove read the front row, so they depend on
// that order. CheckCameraMove drops a spent row and shifts camera and background tiles, and
// ResetMapData clears the grid.
constexpr std::string_view kGridTargetTemplate = "Prefabs/Map/girdMapTarget";
constexpr float kTileSpacing = 30;
constexpr float kTileLead = 20;  // the front tile goes to the back once the camera is this far past it

// Splits at each underscore and keeps empty parts: "a__b" gives three parts, and an empty cell
// gives one empty part. The parts are views into the cell text and must not outlive it.
std::vector<std::string_view> Parts(std::string_view cell) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = cell.find('_', start);
    parts.push_back(cell.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

void GenerateMapController::OnCreated() {
  const Engine::Node& self = GetNode();
  if (!_warnedPlacement && (!self.WorldIsIdentity() || startPoint.z > 0)) {
    _warnedPlacement = true;
    Rt().GetLog().Warning(fmt::format(
        "GenerateMapController on '{}' expects to stand at the origin with the grid at z <= 0 (startPoint z {}): "
        "blocks are matched to grid targets by their positions",
        self.Path(), startPoint.z));
  }
}

// Columns stand one unit apart towards negative x, one unit in front of startPoint in z: from a
// startPoint at the origin, column 2 is at x -2, z -1.
Engine::Vec3 GenerateMapController::ColumPosition(int k) const {
  return {startPoint.x - static_cast<float>(k), startPoint.y, startPoint.z - 1};
}

Engine::Vec3 GenerateMapController::CellSize() {
  if (templateCube) {
    if (auto* view = templateCube->FindBelow<Engine::MeshView>(Engine::Inactive::Include)) {
      const Engine::Aabb bounds = view->RenderBounds();
      if (!bounds.IsEmpty()) return bounds.Size();
    }
  }
  Rt().GetLog().ErrorOnce("GenerateMapController.templateCube",
                          "GenerateMapController: the template cube has no rendered bounds; cells are 1 unit");
  return Engine::Vec3::One();
}

// Keys are compared exactly, so a row is shared only by targets with the very same z. A new row
// goes to the end whatever its z, and adding one may move the others in memory, so do not hold the
// returned reference across another call.
std::vector<Engine::Ref<TargetObject>>& GenerateMapController::RowOf(float z) {
  for (auto& [key, targets] : rowTargets)
    if (key == z) return targets;
  rowTargets.emplace_back(z, std::vector<Engine::Ref<TargetObject>>{});
  return rowTargets.back().second;
}

// Height is left out of the match, so blocks stacked in several layers over one cell find the same
// target.
Engine::Node* GenerateMapController::GridTargetAt(float x, float z) {
  for (const auto& target : girdMap) {
    if (!target) continue;
    const Engine::Vec3 local = target->LocalPosition();
    if (local.x == x && local.z == z) return target.Get();  // exact: both come from the same expressions
  }
  return nullptr;
}

void GenerateMapController::GenerateGirdMap(const DataLoader::Runtime::Level::MapData& mapData,
                                            const Engine::Vec3& startPos) {
  // The row count divides the table index further down, so zero must be stopped here.
  if (row <= 0) {
    Rt().GetLog().Error(fmt::format("GenerateMapController: row must be above 0, got {}; no map is built", row));
    return;
  }
  // the six miner columns, from startPoint
  if (!TargetManager::targetFlowColum.empty())
    Rt().GetLog().Warning("GenerateMapController: miner columns already existed; they are made afresh");
  TargetManager::targetFlowColum.clear();
  for (int k = 0; k < TargetManager::COLUM_COUNT; ++k)
    TargetManager::targetFlowColum[k] = InfoMinerRegisterTarget{std::string(TargetManager::FREE_COLUM), ColumPosition(k)};

  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  auto* saves = Controller::GameDataLoader::Instance();
  auto* factory = CreateController::Instance();
  if (!factory) return;
  // Without the config or the saves this is 0, and a count of passes from 0 up then leaves every
  // cage out.
  const int subLevels = config && saves ? config->GetSubLevelSize(saves->LevelSaveData()->GetCurrentLevel()) : 0;
  const Engine::Vec3 size = CellSize();

  int counter = 0;
  bool anyBlock = false;
  for (size_t r = 0; r < mapData.map.size(); ++r) {
    const auto& cells = mapData.map[r].data;
    // The test comes before the decrement, so the unsigned index runs from the last cell down to 0
    // and an empty row is skipped.
    for (size_t i = cells.size(); i-- > 0;) {
      // Counted before the skips, so a block's number depends on its place in the table and not on
      // how many blocks were built before it.
      ++counter;
      const std::string& cell = cells[i];
      if (cell.empty() || cell == "none") continue;
      const auto parts = Parts(cell);
      if (parts.size() >= 3) {  // a soldier's cage: only while that soldier is locked, once per sub-level pass
        const bool unlocked = saves && saves->SoliderUnlockedLocalData()->CheckExistSolider(std::string(parts[2]));
        if (unlocked || countBonusItemLevel >= subLevels) continue;
      }
      const int layer = static_cast<int>(r) / row;
      const int depth = static_cast<int>(r) % row;
      const Engine::Vec3 position{startPos.x - size.x * static_cast<float>(i),
                                  startPos.y + offsetY + size.y * static_cast<float>(layer),
                                  startPos.z - size.z * static_cast<float>(depth)};
      Engine::Node* block = factory->CreateCubeObj(cell, position, Engine::Quat::Identity());
      if (!block) {
        Rt().GetLog().Error(fmt::format("GenerateMapController: map {} row {} cell {}: no block \"{}\"; skipped",
                                        mapData.name, r, i, cell));
        continue;
      }
      anyBlock = true;
      block->SetName(cell);
      cubeInMap.emplace_back(block);
      if (auto* resource = block->Get<ResourceStateMachine::ResourceStateManager>()) resource->ResourceNextID(counter);

      Engine::Node* gridTarget = GridTargetAt(position.x, position.z);
      if (!gridTarget) {
        Engine::SpawnOptions options;
        options.parent = &GetNode();
        options.local = true;
        // The layer height is left out, so the target stands at the base of the stack whichever
        // layer made it.
        options.position = Engine::Vec3{position.x, startPoint.y + offsetY, position.z};
        gridTarget = Rt().Spawn(kGridTargetTemplate, options);
        if (!gridTarget) continue;  // the store named the missing template
        girdMap.emplace_back(gridTarget);
      }
      auto* target = gridTarget->Get<TargetObject>();
      if (!target) {
        Rt().GetLog().ErrorOnce("GenerateMapController.gridTarget",
                                fmt::format("GenerateMapController: {} has no TargetObject", kGridTargetTemplate));
        continue;
      }
      target->AddChild(*block);
      // This runs per block, so a target with three stacked blocks is entered three times in its
      // row. Readers of a row must cope with repeats, as CheckCameraMove does by only asking each
      // entry a question.
      RowOf(gridTarget->LocalPosition().z).emplace_back(target);
      // The comparison is strict, so among blocks at the same smallest z the first one built
      // decides x and y.
      if (lastPos.z > position.z) lastPos = position;
    }
  }
  if (!anyBlock) Rt().GetLog().Warning(fmt::format("GenerateMapController: map {} has no block to build", mapData.name));
  // One count per call that gets this far; cages are built only while it is below the number of
  // sub-levels.
  ++countBonusItemLevel;
  // the caller goes on now; the rows are put front first in a later frame
  Stop(_sort);
  _sort = Start(SortRowsLater());
}

// Sorts by falling z, so a row at -1 comes before one at -3. Until the wait is over the rows stand
// in the order they were built, and front() need not be the nearest row.
Engine::Routine GenerateMapController::SortRowsLater() {
  co_await Engine::WaitRealSeconds{0.001};
  std::stable_sort(rowTargets.begin(), rowTargets.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

// The z is two units in front of the first row: a front row at -4 gives -2. With no rows left, the
// last computed position is answered again.
Engine::Vec3 GenerateMapController::GetStartPosition() {
  if (rowTargets.empty()) return startActiveMinerPosition;
  startActiveMinerPosition = {lastPos.x, lastPos.y, rowTargets.front().first + 2};
  return startActiveMinerPosition;
}

// A single target that can still take damage holds the whole row, while targets that are gone do
// not count. At most one row is dropped per call, so a second spent row waits for the next call.
void GenerateMapController::CheckCameraMove() {
  if (rowTargets.empty()) return;
  for (const auto& target : rowTargets.front().second)
    if (target && target->CanTakeDamage()) return;
  if (auto* camera = MoveFollowCamera::Instance()) camera->MoveCameraOffset({0, 0, -1}, 1);
  GridBackgroundMoveOffset(1);
  // Only the row entry goes; its grid targets stay in girdMap until ResetMapData discards them.
  rowTargets.erase(rowTargets.begin());
}

void GenerateMapController::ResetMapData() {
  for (auto& block : cubeInMap)
    if (block) block->Discard();
  TargetManager::ResetTarget();
  for (auto& target : girdMap)
    if (target) target->Discard();
  // The lists are emptied last because the loops above need them to find the nodes to discard.
  rowTargets.clear();
  girdMap.clear();
  cubeInMap.clear();
}

void GenerateMapController::GenerateGirdBackground() {
  gridBackgroundList.clear();
  gridOffset = 0;
  if (!girdObject || columGird <= 0) {
    Rt().GetLog().Error(fmt::format("GenerateMapController: background needs a tile template and columGird above 0 (got {})",
                                    columGird));
    return;
  }
  for (int i = 0; i < columGird; ++i) {
    Engine::SpawnOptions options;
    options.parent = &GetNode();
    options.local = true;
    // Tiles run back from z 0.5 in steps of 30: 0.5, -29.5, -59.5. They are stored in that order,
    // which the scrolling relies on to find the front and back tile.
    options.position = Engine::Vec3{0.5f, 0, 0.5f - kTileSpacing * static_cast<float>(i)};
    options.rotation = Engine::Quat::Identity();
    if (Engine::Node* tile = Rt().Spawn(*girdObject, options)) gridBackgroundList.push_back({Engine::Ref<Engine::Node>(tile)});
  }
}

void GenerateMapController::GridBackgroundMoveOffset(int offset) {
  gridOffset -= static_cast<float>(offset);
  if (gridBackgroundList.empty() || gridBackgroundList.front().empty() || !gridBackgroundList.front().front()) return;
  // With offset 1 per call and the front tile at 0.5, it stays while gridOffset is -19 (1 is above
  // 0.5) and moves at -20. At most one entry moves per call.
  if (gridBackgroundList.front().front()->LocalPosition().z < gridOffset + kTileLead) return;
  auto front = std::move(gridBackgroundList.front());
  gridBackgroundList.erase(gridBackgroundList.begin());
  float backZ = 0;
  // Read after the front entry has been taken out, so this is the farthest remaining tile: with it
  // at -59.5, the moved tile lands at -89.5.
  if (!gridBackgroundList.empty() && !gridBackgroundList.back().empty() && gridBackgroundList.back().front())
    backZ = gridBackgroundList.back().front()->LocalPosition().z;
  for (auto& tile : front) {
    if (!tile) continue;
    Engine::Vec3 p = tile->LocalPosition();
    p.z = backZ - kTileSpacing;
    tile->SetLocalPosition(p);
  }
  gridBackgroundList.push_back(std::move(front));
}

// The component is looked up until found and then kept. The result is null while there is no
// follow camera or it has no CameraCinematic, so callers must test it.
CameraCinematic* GenerateMapController::GetCameraCinematic() {
  if (!_cameraCinematic) {
    if (auto* camera = MoveFollowCamera::Instance()) _cameraCinematic = camera->GetNode().Get<CameraCinematic>();
  }
  return _cameraCinematic.Get();
}

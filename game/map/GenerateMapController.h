// The map builder: turns one map table into the block grid of a sub-level. Blocks of one cell
// stand in a grid target; grid targets are kept row by row so the camera advances when the
// front row is cleared; the six miner columns are seeded for the miners; background tiles
// scroll behind the grid; the miners' start position is handed out from the built grid.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/config/LevelData.h"
#include "game/core/SceneSingleton.h"
#include "game/map/TargetObject.h"

class GenerateEnvironmentController;
class CameraCinematic;

class GenerateMapController : public Quillfen::DesignPattern::SceneSingleton<GenerateMapController> {
 public:
  // grid rows by the grid target's local z, in the order first met until the build's later
  // sort puts them front (largest z) first
  using RowTargets = std::vector<std::pair<float, std::vector<Engine::Ref<TargetObject>>>>;

  // Set in the scene.
  Engine::Vec3 startPoint{};                         // x of cell 0, resting y of the bottom layer, z of the front row
  Engine::Ref<Engine::Node> templateCube;            // its rendered bounds give the cell size; never shown
  int row = 10;                                      // table rows per layer
  Engine::Ref<GenerateEnvironmentController> generateEnvironment;
  float offsetY = 50;                                // a grid is built this high above its resting place
  Engine::Handle<Engine::TemplateAsset> girdObject;  // the background tile
  int columGird = 0;                                 // how many background tiles
  ENGINE_FIELDS(startPoint, templateCube, row, generateEnvironment, offsetY, girdObject, columGird)

  float offsetCamera = 0;
  std::vector<Engine::Ref<Engine::Node>> cubeInMap;
  Engine::Vec3 lastPos{};
  Engine::Vec3 startActiveMinerPosition{};
  std::vector<Engine::Ref<Engine::Node>> girdMap;
  int countBonusItemLevel = 0;
  RowTargets rowTargets;
  std::vector<std::vector<Engine::Ref<Engine::Node>>> gridBackgroundList;
  float gridOffset = 0;

  // Builds one map with anchor startPos; the rows are sorted front-first in a later frame.
  void GenerateGirdMap(const DataLoader::Runtime::Level::MapData& mapData, const Engine::Vec3& startPos);
  // The miners' start position: (lastPos x, lastPos y, first row's key + 2).
  Engine::Vec3 GetStartPosition();
  // Advances the camera one row when the front row is cleared.
  void CheckCameraMove();
  // Destroys the blocks and grid targets of the current map and resets the target registry.
  void ResetMapData();
  void ResetCountSubLevelData() { countBonusItemLevel = 0; }
  void GenerateGirdBackground();
  void GridBackgroundMoveOffset(int offset);
  // The cinematic camera on the follow camera's node, looked up on first use.
  CameraCinematic* GetCameraCinematic();

  // The six miner columns' position of column k.
  Engine::Vec3 ColumPosition(int k) const;
  // The grid cell size from the template cube's rendered bounds (1 when it has none).
  Engine::Vec3 CellSize();

 protected:
  void OnCreated() override;

 private:
  Engine::Routine SortRowsLater();
  std::vector<Engine::Ref<TargetObject>>& RowOf(float z);
  Engine::Node* GridTargetAt(float x, float z);

  Engine::Ref<CameraCinematic> _cameraCinematic;
  Engine::RoutineId _sort = 0;
  bool _warnedPlacement = false;
};

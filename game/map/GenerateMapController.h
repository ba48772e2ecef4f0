// The map builder: turns one map table into the block grid of a sub-level. Blocks of one cell
// stand in a grid target; grid targets are kept row by row so the camera advances when the
// front row is cleared; the six miner columns are seeded for the miners; background tiles
// scroll behind the grid; the miners' start position is handed out from the built grid.
// It also runs the level's life: start-up, the grid's fly-in and fly-out, the move to the next
// map when every block is gone, the next level, the result report and the play-time counter.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/config/LevelData.h"
#include "game/core/SceneSingleton.h"
#include "game/map/LevelAnalytics.h"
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
  // Runs the level's life from the first frame on (start-up, sub-levels, results); off in
  // development scenes whose director drives the map itself.
  bool runLevel = false;
  ENGINE_FIELDS(startPoint, templateCube, row, generateEnvironment, offsetY, girdObject, columGird, runLevel)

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

  // Level life.
  using Completion = std::function<void()>;
  // Activates and drops the grid targets one by one (all of girdMap when no list is given); the
  // last landing shows the miner panel and runs the completion. With nothing to fly in, the end
  // steps and the completion run at once.
  void FlyInMap(std::optional<std::vector<Engine::Ref<Engine::Node>>> targets = std::nullopt,
                Completion completion = {});
  // Sends every grid target up and switches it off; cancels a running fly-in with its completion.
  // The completion runs with the last grid target (at once when there is none).
  void FlyOutMap(Completion completion = {});
  // On every "ChangeMapState": advances the camera; with no block of the map left on, publishes
  // "EndMap" and goes to the next map.
  void SaveMap(const std::any& data);
  // Builds the next sub-level one unit behind the level so far and flies it in.
  DataLoader::Runtime::Level::MapData NextMap();
  // Moves to the next level after a won fight (behind the loading screen).
  void NextLevel();
  // On "EndLevel" (true when the boss was beaten): reports the result and publishes "Win" or "Lose".
  void EndGame(const std::any& data);
  // The play-time counter: adds one to the play time every game second; one counter at most.
  void StartTimeLevel();
  // The level-start report for level L (starts the play-time counter).
  void LevelStartReport(int level);
  // The report sent when the application quits; failures are logged and swallowed.
  void QuitReport();
  bool IsFlyingIn() const { return _flyingIn; }
  bool IsFlyingOut() const { return _flyingOut; }
  // Where the level's reports go (trace lines until services are handed in).
  LevelAnalytics& Analytics() { return _analytics; }

  // The six miner columns' position of column k.
  Engine::Vec3 ColumPosition(int k) const;
  // The grid cell size from the template cube's rendered bounds (1 when it has none).
  Engine::Vec3 CellSize();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDiscarded() override;
  void OnAppEvent(Engine::AppEvent event) override;

 private:
  Engine::Routine SortRowsLater();
  std::vector<Engine::Ref<TargetObject>>& RowOf(float z);
  Engine::Node* GridTargetAt(float x, float z);

  // level life
  void StartUp();
  void StartUpCompleted();
  void NextMapCompleted();
  void NextLevelCompleted();
  void ShowPickaxeUnlock(int level);
  void FlyInEnded(const Completion& completion);
  void CancelFlyIn();
  static std::vector<Engine::Ref<Engine::Node>> Alive(const std::vector<Engine::Ref<Engine::Node>>& targets);
  Engine::Routine FlyIn(std::vector<Engine::Ref<Engine::Node>> targets, Completion completion, uint64_t token);
  Engine::Routine FlyOut(std::vector<Engine::Ref<Engine::Node>> targets, Completion completion, uint64_t token);
  Engine::Routine PlayTime();

  Engine::Ref<CameraCinematic> _cameraCinematic;
  Engine::RoutineId _sort = 0;
  Engine::RoutineId _flyIn = 0;
  Engine::RoutineId _flyOut = 0;
  Engine::RoutineId _playTime = 0;
  uint64_t _flyInToken = 0;  // a fall that lands after its fly-in was cancelled finds a newer token
  uint64_t _flyOutToken = 0;
  bool _flyingIn = false;
  bool _flyingOut = false;
  bool _subscribed = false;
  LevelAnalytics _analytics;
  bool _warnedPlacement = false;
};

// The data check (`orecrew --check-data`): reads every table, map and unit data file under
// "Data/" with the loader's cell grammar, checks each one and the references between them,
// and reports every problem as "<file>:<line>: <where>: <problem>".
#pragma once

#include "game/config/TableText.h"

namespace Engine {
class Assets;
class Runtime;
}  // namespace Engine

namespace DataLoader::Runtime {

struct DataCheckResult {
  TableReport report;
  int files = 0;  // data files read
};

class DataCheck {
 public:
  static DataCheckResult CheckAll(Engine::Assets& assets);
};

// Checks the runtime's assets, logs every problem, prints "check-data: N files, E errors,
// W warnings" and returns the exit code (0 when there is no error).
int RunDataCheck(Engine::Runtime& runtime);

}  // namespace DataLoader::Runtime

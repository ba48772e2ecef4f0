// What a shipped map pays when every block breaks: the playthrough tests' expected totals.
#pragma once

#include <map>
#include <string>

namespace Engine {
class Assets;
}

namespace Testing {

// Money and each resource over all the states of every block of the map at `mapPath`
// ("Data/Map/Map_1_1"), read straight from the tables; `blocks` gets the number of blocks.
std::map<std::string, int> ExpectedDrops(Engine::Assets& assets, const std::string& mapPath, int* blocks);

}  // namespace Testing

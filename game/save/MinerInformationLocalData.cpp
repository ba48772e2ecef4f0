// Crew lookups walk the active list before the idle one; new ids come from the runtime's
// clock and random source, the product computed unsigned so the wrap is defined.
#include "game/save/MinerInformationLocalData.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace DataLoader::Runtime::LocalData {
namespace {

// A template so that it serves const and non-const lists alike, returning the matching iterator
// kind. The result must be compared with the end of the same list.
template <class List>
auto FindId(List& list, std::string_view id) {
  return std::find_if(list.begin(), list.end(), [&](const MinerInformation& m) { return m.id == id; });
}

}  // namespace

// Nothing is random here. With "7" and "750" both held, "7" becomes "750" and then "75050". The
// loop ends because the id grows each round and the crew is finite. The id is not reserved: it
// counts as held only once a miner with it is added.
std::string MinerInformations::GetIdMinerRandom(std::string id) const {
  auto held = [&](const std::string& candidate) {
    return FindId(minersActive, candidate) != minersActive.end() || FindId(minersIdle, candidate) != minersIdle.end();
  };
  while (held(id)) id += "50";
  return id;
}

int MinerInformations::GetLevelMaxMiner() const {
  int best = 0;
  for (const auto& m : minersActive) best = std::max(best, m.level);
  for (const auto& m : minersIdle) best = std::max(best, m.level);
  return best;
}

// Removes one entry at most and ignores an unknown id. Erasing invalidates pointers from
// GetMinerInformation into that list.
void MinerInformations::RemoveMinerInformation(std::string_view id) {
  if (auto it = FindId(minersActive, id); it != minersActive.end()) {
    minersActive.erase(it);
  } else if (auto idle = FindId(minersIdle, id); idle != minersIdle.end()) {
    minersIdle.erase(idle);
  }
}

bool MinerInformations::IsActive(std::string_view id) const { return FindId(minersActive, id) != minersActive.end(); }

void MinerInformations::ChangeMinerInformation(const MinerInformation& information) { GetMinerInformation(information); }

MinerInformation* MinerInformations::GetMinerInformation(const MinerInformation& information) {
  auto it = FindId(minersActive, information.id);
  if (it == minersActive.end()) {
    it = FindId(minersIdle, information.id);
    if (it == minersIdle.end()) return nullptr;
  }
  // Only the level is copied; the items passed in are ignored. The change stays in this object
  // until the crew is given to Save, and the returned pointer holds only while the list is not
  // resized.
  it->level = information.level;
  return &*it;
}

MinerInformations MinerInformationLocalData::DefaultData() {
  MinerInformations crew;
  MinerInformation first;
  first.id = NewMinerId();
  first.level = 1;
  crew.minersActive.push_back(std::move(first));
  // The id is new on every call, so it must be stored now: otherwise the next read would find no
  // key and make a different first miner.
  Save(crew);
  return crew;
}

std::string MinerInformationLocalData::NewMinerId() {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  // Without a runtime there is no clock or random source, and the id is the fixed "0#0".
  if (!rt) return MinerId(0, 0, 100);
  const int64_t ticks = rt->GetClock().TicksSinceYear1();
  const int64_t ticksAgain = rt->GetClock().TicksSinceYear1();
  const int factor = rt->GetRng().IntIn(100, 1000);
  return MinerId(ticks, ticksAgain, factor);
}

std::string MinerInformationLocalData::MinerId(int64_t ticks, int64_t ticksAgain, int factor) {
  // Ticks since year 1 are near 6.4e17, so even times 100 they pass the signed 64-bit limit of
  // about 9.2e18. A small case: MinerId(5, 7, 100) gives "5#700".
  const uint64_t product = static_cast<uint64_t>(ticksAgain) * static_cast<uint64_t>(static_cast<int64_t>(factor));
  return fmt::format("{}#{}", ticks, static_cast<int64_t>(product));
}

}  // namespace DataLoader::Runtime::LocalData

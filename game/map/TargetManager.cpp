// The registry holds weak handles: destroyed targets stay listed until ResetTarget and are
// skipped by every query. Columns match grid targets by exact local x.
#include "game/map/TargetManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeAccess.h"
#include "game/characters/CharacterInformation.h"

// Keeps a process-wide list of announced nodes by target type, and hands miners targets from
// columns they claim. A node is announced on creation; a miner asking for a target keeps or claims
// a column, and the choice is made among the live targets at that column's x. A column's id holds
// its whole state: FREE_COLUM, the id of the miner holding it, or COMPLETED_COLUM. The statics are
// shared by every caller, so ResetTarget has to run before a fresh start.
int TargetManager::nextTarget = 0;
std::map<int, std::vector<Engine::Ref<Engine::Node>>> TargetManager::targets;
std::map<int, InfoMinerRegisterTarget> TargetManager::targetFlowColum;
Engine::Ref<Engine::Node> TargetManager::_targetFinding;

namespace {

// The initializer is run for its side effect: it hooks ResetTarget to the process-state reset,
// since statics would otherwise keep their contents.
const bool kResetRegistered = [] {
  Engine::ProcessState::OnReset("TargetManager", [] { TargetManager::ResetTarget(); });
  return true;
}();

// A retiring node still has a valid handle but already counts as gone.
bool Exists(const Engine::Ref<Engine::Node>& target) { return target && !target->Retiring(); }

// Uses find rather than operator[], so asking about a type never announced does not add an empty
// list. A returned list can still consist of dead handles only.
const std::vector<Engine::Ref<Engine::Node>>* TargetsOf(TargetType type) {
  auto it = TargetManager::targets.find(static_cast<int>(type));
  return it == TargetManager::targets.end() ? nullptr : &it->second;
}

// The id the registry knows the miner by, or nothing (logged).
const std::string* MinerId(Engine::Node& miner, std::string_view caller) {
  if (auto* info = miner.FindBelow<CharacterInformation>(Engine::Inactive::Include)) return &info->id;
  Engine::CurrentLog().Error(
      fmt::format("TargetManager.{}: '{}' has no CharacterInformation; no target for it", caller, miner.Path()));
  return nullptr;
}

// The grid targets of the column at x, in announcement order.
std::vector<Engine::Node*> ColumTargets(float x) {
  std::vector<Engine::Node*> out;
  if (const auto* list = TargetsOf(TargetType::Attack)) {
    // The float comparison has no tolerance: a target at local x 1.001 does not belong to a column
    // at 1.
    for (const auto& target : *list)
      if (Exists(target) && target->LocalPosition().x == x) out.push_back(target.Get());
  }
  return out;
}

// A node without a TargetObject counts as one that cannot be struck.
bool CanBeStruck(Engine::Node& target) {
  const auto* object = target.Get<TargetObject>();
  return object && object->CanTakeDamage();
}

}  // namespace

void TargetManager::OnCreated() {
  TargetObject* object = targetObject.Get();
  if (!object) {
    object = GetNode().Get<TargetObject>();
    if (!object) {
      Rt().GetLog().Error(fmt::format("TargetManager on '{}': targetObject is not set; nothing announced", GetNode().Path()));
      return;
    }
    Rt().GetLog().Warning(
        fmt::format("TargetManager on '{}': targetObject is not set; announcing the node's own TargetObject", GetNode().Path()));
    targetObject = object;
  }
  Announce(*object);
}

void TargetManager::Announce(TargetObject& target) {
  (void)kResetRegistered;
  // Creates the type's list on first use. Nothing checks for duplicates, so announcing a target
  // twice lists it twice.
  targets[static_cast<int>(target.GetTypeObject())].emplace_back(target.GetNode());
}

TargetInfo TargetManager::GetNextTarget(DistanceType type, Engine::Node& miner) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (rt || type != DistanceType::Random) {
    // Nearest and Furthest draw no random number, so a default generator is enough for them when
    // no game is running.
    Engine::Rng fallback;
    return GetNextTarget(type, miner, rt ? rt->GetRng() : fallback);
  }
  Engine::CurrentLog().Error("TargetManager.GetNextTarget: no running game to draw a random target from");
  return TargetInfo{TargetType::Attack, nullptr, {}};
}

// On any early exit, or when nothing fits, the answer has type Attack and an empty target, so
// callers must test the target. A column claimed here stays claimed even if no target is found in
// it.
TargetInfo TargetManager::GetNextTarget(DistanceType type, Engine::Node& miner, Engine::Rng& random) {
  TargetInfo answer{TargetType::Attack, nullptr, {}};
  const auto* announced = TargetsOf(TargetType::Attack);
  if (!announced || announced->empty()) return answer;
  const std::string* id = MinerId(miner, "GetNextTarget");
  if (!id) return answer;

  // the miner's own column first, else the first free one (claimed now)
  InfoMinerRegisterTarget* colum = nullptr;
  for (auto& [number, info] : targetFlowColum) {
    if (info.id == *id) {
      colum = &info;
      break;
    }
  }
  if (!colum) {
    // The map is ordered by column number, so the free column with the lowest number is taken.
    for (auto& [number, info] : targetFlowColum) {
      if (info.id == FREE_COLUM) {
        info.id = *id;
        colum = &info;
        break;
      }
    }
  }
  std::vector<Engine::Node*> eligible;
  // Without a column the list stays empty, and so does the answer.
  if (colum) eligible = ColumTargets(colum->positionTarget.x);
  // nearest to the world origin first; ties keep announcement order
  std::stable_sort(eligible.begin(), eligible.end(), [](const Engine::Node* a, const Engine::Node* b) {
    return Engine::Length(a->Position()) < Engine::Length(b->Position());
  });

  Engine::Node* choice = nullptr;
  switch (type) {
    case DistanceType::Nearest:
      // Takes the first strikable target in the sorted order: with targets 2 and 3 from the origin
      // and the first not strikable, the one at 3 is chosen.
      for (Engine::Node* target : eligible) {
        if (CanBeStruck(*target)) {
          choice = target;
          break;
        }
      }
      break;
    case DistanceType::Furthest: {
      const Engine::Vec3 from = miner.Position();
      for (Engine::Node* target : eligible) {
        // Distance is measured from the miner here, not from the origin as in the sort; the strict
        // comparison keeps the earlier target on a tie.
        if (!choice || Engine::Distance(target->Position(), from) > Engine::Distance(choice->Position(), from)) choice = target;
      }
      break;
    }
    case DistanceType::Random:
    default: {
      std::vector<Engine::Node*> open;
      for (Engine::Node* target : eligible)
        if (CanBeStruck(*target)) open.push_back(target);
      // The index needs IntIn to exclude its upper bound: three open targets need 0 to 2. An empty
      // list draws nothing.
      if (!open.empty()) choice = open[static_cast<size_t>(random.IntIn(0, static_cast<int>(open.size())))];
      break;
    }
  }
  _targetFinding = choice;
  answer.target = choice;
  return answer;
}

Engine::Node* TargetManager::GetTargetByType(TargetType type) {
  const auto* list = TargetsOf(type);
  if (!list) return nullptr;
  // Returns the first match in announcement order; a live target that is switched off in the tree
  // is passed over.
  for (const auto& target : *list)
    if (Exists(target) && target->OnInTree()) return target.Get();
  return nullptr;
}

TargetInfo TargetManager::GetNextTargetByType(TargetType type) { return TargetInfo{type, GetTargetByType(type), {}}; }

bool TargetManager::CheckColumCanTakeDmg() {
  return std::any_of(targetFlowColum.begin(), targetFlowColum.end(),
                     [](const auto& colum) { return colum.second.id == FREE_COLUM; });
}

bool TargetManager::CheckTargetActiveInHierarchy(Engine::Node& miner) {
  const std::string* id = MinerId(miner, "CheckTargetActiveInHierarchy");
  if (!id) return false;
  for (auto& [number, info] : targetFlowColum) {
    if (info.id == FREE_COLUM) {
      // This check also claims: true means the miner now holds this column.
      info.id = *id;
      return true;
    }
  }
  return false;
}

void TargetManager::UnRegisterTarget(std::string_view idMiner) {
  for (auto& [number, info] : targetFlowColum)
    if (info.id == idMiner) info.id = FREE_COLUM;
}

void TargetManager::UnRegisterTargetFightBoss() {
  // Completed columns keep their mark here, unlike in UnRegisterAllTarget, which frees them as
  // well.
  for (auto& [number, info] : targetFlowColum)
    if (info.id != COMPLETED_COLUM) info.id = FREE_COLUM;
}

void TargetManager::UnRegisterAllTarget() {
  for (auto& [number, info] : targetFlowColum) info.id = FREE_COLUM;
}

// Marks the columns held by this id first, whatever targets remain in them, then lets
// ColumCompleted judge the rest.
void TargetManager::ColumTargetCompleted(std::string_view id) {
  for (auto& [number, info] : targetFlowColum)
    if (info.id == id) info.id = COMPLETED_COLUM;
  ColumCompleted();
}

void TargetManager::ColumCompleted() {
  const auto* announced = TargetsOf(TargetType::Attack);
  if (!announced || announced->empty()) return;  // nothing announced yet: nothing to judge
  for (auto& [number, info] : targetFlowColum) {
    const auto colum = ColumTargets(info.positionTarget.x);
    // none_of is true for an empty list, so a column with no live targets is completed too. The
    // mark replaces the id of a miner still holding the column.
    if (std::none_of(colum.begin(), colum.end(), [](Engine::Node* target) { return CanBeStruck(*target); }))
      info.id = COMPLETED_COLUM;
  }
}

void TargetManager::ResetTarget() {
  nextTarget = 0;
  targets.clear();
  // Removes the columns themselves, whereas the UnRegister methods only change their ids; until
  // columns are added again, no miner can claim one.
  targetFlowColum.clear();
  _targetFinding = nullptr;
}

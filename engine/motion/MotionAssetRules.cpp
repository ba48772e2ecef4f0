// Motion asset rules: checks the players of each built template or scene tree and their sets.
#include "engine/motion/MotionAssetRules.h"

#include <fmt/format.h>

#include <vector>

#include "engine/assets/AssetLint.h"
#include "engine/core/Log.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/scene/Node.h"

namespace Engine {

namespace {
void CheckMotionPlayers(const std::string& file, const std::vector<Node*>& tops, Log& log) {
  for (Node* top : tops) {
    // A fresh list for each top, so the count further down is per tree and not for the whole file.
    std::vector<MotionPlayer*> players;
    // Inactive nodes are searched too, so a player that starts switched off is still checked.
    top->FindAllBelow(players, Inactive::Include);
    for (MotionPlayer* player : players) {
      const Handle<MotionSet>& set = player->CurrentSet();
      // A player without a set has nothing to compare, but it still counts towards the number of
      // players in its tree.
      if (!set) continue;
      for (const MotionState& state : set->states) {
        if (state.clip == state.name) continue;
        log.Error(fmt::format("{}: node '{}': MotionPlayer: state '{}' of {} plays clip '{}'; a state plays the clip of its own name",
                              file, player->GetNode().Path(), state.name, set->label, state.clip));
      }
      // every part a clip poses is in the model
      for (const MotionClip& clip : set->clips)
        for (const MotionTrack& track : clip.tracks) {
          // An empty part means the player's own node and needs no lookup. Other paths start at
          // the player's node, not at the top of the tree, just as they do when the pose is built.
          if (track.part.empty() || player->GetNode().FindPath(track.part)) continue;
          log.Error(fmt::format("{}: node '{}': MotionPlayer: clip '{}' of {} poses part '{}', which is not below it", file,
                                player->GetNode().Path(), clip.name, set->label, track.part));
        }
    }
    if (players.size() > 1)
      log.Warning(fmt::format("{}: node '{}': {} motion players in one tree; the game only finds the first, on '{}'", file,
                              top->Path(), players.size(), players.front()->GetNode().Path()));
  }
}
}  // namespace

// The check takes part in the asset lint only after this has been called.
void AddMotionAssetRules() { AssetLint::AddRule("motion players", CheckMotionPlayers); }

}  // namespace Engine

// The null sound device: counts voices down by real time and records every play.
#include "engine/audio/Audio.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

Audio& Audio::Of(Runtime& runtime) { return SystemOf<Audio>(runtime); }

size_t Audio::PlaysOf(std::string_view key) const {
  return static_cast<size_t>(std::count_if(_plays.begin(), _plays.end(), [&](const SoundPlay& p) { return p.key == key; }));
}

void Audio::OnAppEvent(Runtime&, AppEvent event) {
  if (event == AppEvent::Paused) _suspended = true;
  if (event == AppEvent::Resumed) _suspended = false;
}

void Audio::Register(SoundPlayer& player) {
  if (_lastRealNanos < 0) _lastRealNanos = player.Rt().GetClock().RealNanos();
  _players.emplace_back(&player);
}

void Audio::NotePlay(SoundPlayer& player, const Sound& sound, PlayKind kind, float volume, bool loop) {
  Runtime& rt = player.Rt();
  const uint64_t frame = rt.GetClock().Frame();
  rt.GetTrace().Record("sound", fmt::format("{} @{}", sound.key, frame));
  _plays.push_back({sound.key, frame, kind, volume, loop, player.GetNode().Path()});
}

void Audio::OnPlatform(Runtime& runtime) {
  const int64_t now = runtime.GetClock().RealNanos();
  const int64_t elapsed = _lastRealNanos < 0 ? 0 : now - _lastRealNanos;
  _lastRealNanos = now;
  std::erase_if(_players, [](const Ref<SoundPlayer>& p) { return !p; });
  if (_suspended || elapsed <= 0) return;
  for (auto& player : _players) player->AdvanceVoices(elapsed);
}

}  // namespace Engine

// The sound device: counts voices down by real time and records every play; with an output,
// clips are read again from the assets and decoded at their first play, once.
#include "engine/audio/Audio.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/ClipSamples.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

Audio& Audio::Of(Runtime& runtime) { return SystemOf<Audio>(runtime); }

// Counts only the plays still kept, so those dropped by NotePlay or ClearPlays are missing from
// the result.
size_t Audio::PlaysOf(std::string_view key) const {
  return static_cast<size_t>(std::count_if(_plays.begin(), _plays.end(), [&](const SoundPlay& p) { return p.key == key; }));
}

Audio::~Audio() { DetachOutput(); }

bool Audio::AttachOutput(std::unique_ptr<AudioOutput> output, int sampleRate, int channels) {
  // The old output goes first whatever happens next, so a null or failing new one leaves the
  // device silent instead of falling back to the old one.
  DetachOutput();
  if (!output) return false;
  if (!output->Open(_mixer, sampleRate, channels)) {
    Rt().GetLog().Warning(fmt::format("No sound output ({}): the game runs silently", output->Problem()));
    return false;
  }
  _mixer.SetPaused(_suspended);
  // Stored only after Open succeeded, so Mixing and StartVoice do not see an output that failed to
  // open.
  _output = std::move(output);
  Rt().GetLog().Info(fmt::format("Sound output: {}", _output->Describe()));
  return true;
}

void Audio::DetachOutput() {
  if (!_output) return;
  // Close comes first because the output may pull from the mixer on another thread until it
  // returns. StopAll then ends the voices, so they do not sound on into an output attached later.
  _output->Close();
  _output.reset();
  _mixer.StopAll();
}

void Audio::SetSuspended(bool suspended) {
  // The flag stops the countdown in OnPlatform and the mixer call stops the sound; they change
  // together so that both stay in step.
  _suspended = suspended;
  _mixer.SetPaused(suspended);
}

void Audio::OnAppEvent(Runtime&, AppEvent event) {
  if (event == AppEvent::Paused) SetSuspended(true);
  if (event == AppEvent::Resumed) SetSuspended(false);
}

void Audio::Register(SoundPlayer& player) {
  // The first player starts the clock, so the next OnPlatform counts from here; -1 means no time
  // was noted yet. A player should register once, as a second entry would advance its voices twice
  // a frame.
  if (_lastRealNanos < 0) _lastRealNanos = player.Rt().GetClock().RealNanos();
  _players.emplace_back(&player);
}

void Audio::NotePlay(SoundPlayer& player, const Sound& sound, PlayKind kind, float volume, bool loop) {
  Runtime& rt = player.Rt();
  const uint64_t frame = rt.GetClock().Frame();
  rt.GetTrace().Record("sound", fmt::format("{} @{}", sound.key, frame));
  // Dropping half at once keeps the costly shift of the vector rare: at 65536 entries the oldest
  // 32768 go, and the new play makes 32769.
  if (_plays.size() >= kPlaysKept) _plays.erase(_plays.begin(), _plays.begin() + kPlaysKept / 2);
  _plays.push_back({sound.key, frame, kind, volume, loop, player.GetNode().Path()});
}

Mixer::VoiceId Audio::StartVoice(const Sound& sound, float volume, bool loop) {
  // Without an output this returns before Decoded, so a headless run neither reads nor decodes the
  // clip.
  if (!_output) return 0;
  auto clip = Decoded(sound);
  return clip ? _mixer.Play(std::move(clip), volume, loop) : 0;
}

std::shared_ptr<const ClipSamples> Audio::Decoded(const Sound& sound) {
  if (auto it = _decoded.find(sound.path); it != _decoded.end()) return it->second;
  std::shared_ptr<const ClipSamples> clip;
  // This text stands when Read returns nothing; the other failures overwrite it, so the single
  // error line below fits each case.
  std::string problem = "the file could not be read again";
  if (auto source = Rt().GetAssets().Read(sound.path, Sound::Extensions())) {
    if (source->extension != ".wav") {
      problem = "only WAV clips are mixed; it plays silent";
    } else if (auto samples = ClipSamples::DecodeWav(source->text, &problem)) {
      clip = std::make_shared<const ClipSamples>(std::move(*samples));
    }
  }
  if (!clip) Rt().GetLog().Error(fmt::format("{}: {}", sound.label, problem));
  _decoded.emplace(sound.path, clip);  // a clip that cannot be mixed is reported once
  return clip;
}

void Audio::OnPlatform(Runtime& runtime) {
  const int64_t now = runtime.GetClock().RealNanos();
  // The first pass without a noted time counts as zero, not as the whole time on the clock.
  const int64_t elapsed = _lastRealNanos < 0 ? 0 : now - _lastRealNanos;
  // Updated before the suspended check, so time spent in passes while suspended is not charged to
  // the voices on resuming.
  _lastRealNanos = now;
  // Players whose node is gone leave the list here, before the loop below dereferences each entry.
  std::erase_if(_players, [](const Ref<SoundPlayer>& p) { return !p; });
  // Pumped ahead of the early return, so an output that pushes buffers keeps getting its call
  // while suspended.
  if (_output) _output->Pump();
  if (_suspended || elapsed <= 0) return;
  for (auto& player : _players) player->AdvanceVoices(elapsed);
}

}  // namespace Engine

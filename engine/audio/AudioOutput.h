// Where mixed sound goes: a sound device (SDL natively, Web Audio in the browser) that pulls
// interleaved frames from the mixer. The runtime's Audio owns one output at most; with none
// the game is silent and only the null device's bookkeeping runs.
#pragma once

#include <string>

namespace Engine {

class Mixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Opens the device asking for this rate (frames per second) and channel count (1 or 2),
  // sets the mixer to what the device gave (Mixer::SetFormat) and starts pulling
  // Mixer::Render, from any thread. False, with Problem() saying why, when it cannot open.
  virtual bool Open(Mixer& mixer, int sampleRate, int channels) = 0;
  // Stops pulling: once it returns the mixer is no longer touched. Closing twice is harmless.
  virtual void Close() = 0;
  // Once a frame on the main thread (platform pass): an output that pushes buffers renders
  // and queues them here; one that is pulled by its own callback does nothing.
  virtual void Pump() {}
  // For log lines: what the device is and the format it runs at.
  virtual std::string Describe() const = 0;
  // Why the last Open failed.
  virtual std::string Problem() const = 0;
};

}  // namespace Engine

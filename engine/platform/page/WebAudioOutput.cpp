// Web Audio through EM_JS: context and node in Module.orecrewAudio, the mixer's frames copied per callback.
#include "engine/platform/page/WebAudioOutput.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <array>

#include "engine/audio/Mixer.h"

namespace {

// The context's rate, or 0 with the reason in `problem`.
EM_JS(int, WebAudioOpen, (void* output, int bufferFrames, char* problem, int problemSize), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) {
    // The reason is written into the caller's buffer, cut to its size; a rate of 0 marks the
    // failure.
    stringToUTF8("the browser has no Web Audio", problem, problemSize);
    return 0;
  }
  try {
    var context = new Context();
    var node = context.createScriptProcessor(bufferFrames, 0, 2);
    // Kept on Module so that WebAudioClose can reach the context, the node and the listener
    // function.
    var audio = Module.orecrewAudio = {context: context, node: node, pulled: 0, resume: null};
    node.onaudioprocess = function(event) {
      var out = event.outputBuffer;
      var frames = out.length;
      var left = out.getChannelData(0);
      var right = out.getChannelData(1);
      // Turns a byte address into a HEAPF32 index: 4096 becomes 1024. A null from Render becomes
      // 0, which plays silence.
      var at = _OrecrewWebAudioRender(output, frames) >> 2;
      if (at === 0) {
        left.fill(0);
        right.fill(0);
        return;
      }
      var samples = HEAPF32;  // fetched per call: the heap may have grown
      for (var i = 0; i < frames; i++) {
        // Samples are interleaved, so frame 3 is read from at + 6 and at + 7.
        left[i] = samples[at + 2 * i];
        right[i] = samples[at + 2 * i + 1];
      }
      audio.pulled += frames;
    };
    node.connect(context.destination);
    // the autoplay rule: sound starts with the player's first gesture (and any later one
    // after the browser suspended it)
    audio.resume = function() {
      if (context.state === "suspended") context.resume();
    };
    // Listening in the capture phase hears the gesture even if an element's handler stops it from
    // bubbling.
    ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(type) {
      window.addEventListener(type, audio.resume, true);
    });
    audio.resume();
    return context.sampleRate | 0;
  } catch (e) {
    stringToUTF8("Web Audio: " + e, problem, problemSize);
    return 0;
  }
});

EM_JS(void, WebAudioClose, (), {
  var audio = Module.orecrewAudio;
  if (!audio) return;
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(type) {
    // Removal needs the same function object and capture flag as the registration.
    window.removeEventListener(type, audio.resume, true);
  });
  audio.node.onaudioprocess = null;
  audio.node.disconnect();
  audio.context.close();
  Module.orecrewAudio = null;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* OrecrewWebAudioRender(Engine::WebAudioOutput* output, int frames) {
  return output->Render(frames);
}

namespace Engine {

// Closes first, so reopening never leaves two contexts playing. The requested rate and channels
// are ignored: the mixer is set to the browser's own rate and to stereo.
bool WebAudioOutput::Open(Mixer& mixer, int /*sampleRate*/, int /*channels*/) {
  Close();
  std::array<char, 256> problem{};
  const int rate = WebAudioOpen(this, kBufferFrames, problem.data(), static_cast<int>(problem.size()));
  if (rate <= 0) {
    _problem = problem.data();
    return false;
  }
  _problem.clear();
  _mixer = &mixer;
  _open = true;
  mixer.SetFormat(rate, 2);
  _describe = fmt::format("Web Audio ({} Hz, 2 channels, {} frames a buffer)", rate, kBufferFrames);
  return true;
}

// Detaches the JS callback before dropping the mixer; a repeated call does nothing.
void WebAudioOutput::Close() {
  if (!_open) return;
  WebAudioClose();
  _open = false;
  _mixer = nullptr;
}

// 1024 frames need 2048 floats. The result points into the member buffer and holds only until the
// next call, so the JS side copies it at once.
const float* WebAudioOutput::Render(int frames) {
  if (!_mixer || frames <= 0) return nullptr;
  _buffer.resize(static_cast<size_t>(frames) * 2);
  _mixer->Render(_buffer.data(), frames);
  _framesPulled += static_cast<uint64_t>(frames);
  return _buffer.data();
}

}  // namespace Engine

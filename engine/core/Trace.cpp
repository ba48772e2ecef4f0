// FNV-1a hashing of the event trace.
#include "engine/core/Trace.h"

namespace Engine {

// Folds each event into a running hash and count, and keeps recent events as text when asked to.
void Trace::Mix(std::string_view bytes) {
  for (unsigned char c : bytes) {
    _hash ^= c;
    _hash *= 0x100000001b3ULL;
  }
}

void Trace::Record(std::string_view kind, std::string_view detail) {
  Mix(kind);
  // The separator makes "ab" with "c" hash differently from "a" with "bc".
  Mix(std::string_view("\x1f", 1));
  Mix(detail);
  Mix(std::string_view("\x1e", 1));
  ++_count;
  if (_keep > 0) {
    if (_lines.size() >= _keep) _lines.erase(_lines.begin());
    _lines.push_back(std::string(kind) + " " + std::string(detail));
  }
}

void Trace::Clear() {
  _hash = 0xcbf29ce484222325ULL;
  _count = 0;
  _lines.clear();
}

}  // namespace Engine

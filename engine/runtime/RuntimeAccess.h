// The one sanctioned way for the game's static helpers (the bus, Utils, registries) to reach
// the running game: its clock, random source, log, assets and main camera.
#pragma once

namespace Engine {

class Runtime;
class Log;

// The runtime that is running now, or nullptr between games (and in plain unit tests).
Runtime* CurrentRuntime();
// Its log, or nullptr.
Log* CurrentRuntimeLog();

}  // namespace Engine

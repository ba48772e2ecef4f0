// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct CommandLine {
  bool help = false;
  bool headless = false;
  double seconds = 60;
  bool secondsGiven = false;  // a window then quits after that much game time
  uint64_t seed = 1;
  std::string prefsFile;   // empty: the per-user default
  bool memoryPrefs = false;
  std::string assetRoot;   // empty: the default assets folder
  std::string scene;       // empty: the game's first scene
  bool verbose = false;    // info lines on the console too
  bool checkAssets = false;  // check every template and scene, then exit
  bool checkData = false;    // check every table, map and unit data file, then exit
  std::string screenshot;    // offscreen: run `seconds`, write the last frame to this PNG file
  int width = 0;             // --size WxH of the window or screenshot; 0: the mode's default
  int height = 0;
  // A headless run played by an autoplay bot: its name, the levels it plays, its tap rate
  // (0: the bot's own), and a file for its report (JSON lines; empty: none).
  std::string bot;
  int levels = 1;
  double tapsPerSecond = 0;
  std::string report;
  std::vector<std::string> errors;

  static CommandLine Parse(int argc, const char* const* argv);
  static std::string Usage(const std::string& program);
};

}  // namespace Engine

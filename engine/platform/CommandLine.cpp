// Command-line parsing with strict numbers and one error per bad option.
#include "engine/platform/CommandLine.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/core/Numbers.h"

namespace Engine {

// Turns argv into a CommandLine in one pass, starting after the program name, and holds the help
// text. A bad option does not stop the pass: it adds a line to errors, its field keeps the value
// it had, and parsing goes on, so one run can report several mistakes. The caller therefore has to
// look at errors before it relies on the other fields. Options with a value fetch it through the
// `value` lambda, which moves the loop's own index. Conflicts between options are checked after
// the loop, when their order no longer matters.
CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option and steps i onto it, so the loop does not read it again
    // as an option. The next argument is taken whatever it looks like: `--prefs --verbose` makes
    // "--verbose" the file name. At the end of argv it records the error and returns nullopt, and
    // the caller then sets nothing.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        cl.errors.push_back(fmt::format("{} needs a value", name));
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so later options are still read and may still add errors.
      cl.help = true;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--seconds") {
      if (auto v = value(arg)) {
        auto n = ParseReal(*v);
        // 0 and 1e7 are both accepted. A refused value leaves seconds as it was and secondsGiven
        // unset.
        if (!n || *n < 0 || *n > 1e7) cl.errors.push_back(fmt::format("--seconds: '{}' is not a number of seconds", *v));
        else {
          cl.seconds = *n;
          // Tells a given `--seconds 60` from the default of 60, which the value alone cannot do.
          cl.secondsGiven = true;
        }
      }
    } else if (arg == "--seed") {
      if (auto v = value(arg)) {
        auto n = ParseInt64(*v);
        // The sign is checked before the cast: -1 would otherwise become the seed
        // 18446744073709551615. Going through int64_t also limits seeds to 9223372036854775807.
        if (!n || *n < 0) cl.errors.push_back(fmt::format("--seed: '{}' is not a whole number", *v));
        else cl.seed = static_cast<uint64_t>(*n);
      }
    } else if (arg == "--prefs") {
      if (auto v = value(arg)) cl.prefsFile = std::string(*v);
    } else if (arg == "--memory-prefs") {
      cl.memoryPrefs = true;
    } else if (arg == "--assets") {
      if (auto v = value(arg)) cl.assetRoot = std::string(*v);
    } else if (arg == "--check-assets") {
      cl.checkAssets = true;
    } else if (arg == "--check-data") {
      cl.checkData = true;
    } else if (arg == "--verbose") {
      cl.verbose = true;
    } else if (arg == "--screenshot") {
      if (auto v = value(arg)) {
        // An empty name is refused because an empty field means the option was not given;
        // `--screenshot ""` would otherwise be ignored without a word. --bot and --report do the
        // same.
        if (v->empty()) cl.errors.push_back("--screenshot needs a file name");
        else cl.screenshot = std::string(*v);
      }
    } else if (arg == "--size") {
      if (auto v = value(arg)) {
        // Splits at the first lower-case x: "720x1280" has it at 3, giving "720" and "1280".
        // Without one, as in "720X1280", both halves are nullopt and the size is refused.
        const size_t x = v->find('x');
        const auto w = x == std::string_view::npos ? std::nullopt : ParseInt64(v->substr(0, x));
        const auto h = x == std::string_view::npos ? std::nullopt : ParseInt64(v->substr(x + 1));
        // The range is checked on the 64-bit values, before the casts to int could cut them. Width
        // and height are set together or not at all.
        if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
          cl.errors.push_back(fmt::format("--size: '{}' is not WIDTHxHEIGHT in pixels (16 to 8192 each)", *v));
        else {
          cl.width = static_cast<int>(*w);
          cl.height = static_cast<int>(*h);
        }
      }
    } else if (arg == "--bot") {
      if (auto v = value(arg)) {
        if (v->empty()) cl.errors.push_back("--bot needs a name");
        else cl.bot = std::string(*v);
      }
    } else if (arg == "--levels") {
      if (auto v = value(arg)) {
        auto n = ParseInt64(*v);
        if (!n || *n < 1 || *n > 1000) cl.errors.push_back(fmt::format("--levels: '{}' is not 1 to 1000", *v));
        else cl.levels = static_cast<int>(*n);
      }
    } else if (arg == "--taps-per-second") {
      if (auto v = value(arg)) {
        auto n = ParseReal(*v);
        // 0 passes, and is also the field's default: it leaves the rate to the bot.
        if (!n || *n < 0 || *n > 30) cl.errors.push_back(fmt::format("--taps-per-second: '{}' is not 0 to 30", *v));
        else cl.tapsPerSecond = *n;
      }
    } else if (arg == "--report") {
      if (auto v = value(arg)) {
        if (v->empty()) cl.errors.push_back("--report needs a file name");
        else cl.report = std::string(*v);
      }
    } else if (arg == "--scene") {
      if (auto v = value(arg)) cl.scene = std::string(*v);
    } else {
      cl.errors.push_back(fmt::format("unknown option '{}'", arg));
    }
  }
  if (!cl.screenshot.empty() && cl.headless) cl.errors.push_back("--screenshot draws a frame, --headless draws none: choose one");
  if (!cl.bot.empty() && !cl.screenshot.empty()) cl.errors.push_back("--bot plays headless: it does not take --screenshot");
  return cl;
}

std::string CommandLine::Usage(const std::string& program) {
  // The text is a fmt format string with the program name as its one argument, so a literal brace
  // added here must be doubled. The defaults it quotes are typed by hand and have to follow the
  // fields in the header.
  return fmt::format(
      "usage: {} [options]\n"
      "  (no mode option)   play in a window where there is a display, else the headless run\n"
      "  --headless         run without a window, as fast as the machine allows, then print a summary\n"
      "  --screenshot FILE  run offscreen (no display needed) at the fixed step, write the last frame as PNG;\n"
      "                     progress is kept in memory unless --prefs is given\n"
      "  --seconds N        seconds of game time to run headless or for the screenshot (default 60);\n"
      "                     given to a window, it quits after that much game time\n"
      "  --size WxH         window size in points (default: portrait, fitting the desktop) or\n"
      "                     screenshot size in pixels (default 720x1280)\n"
      "  --seed N           seed of the game's random source (default 1)\n"
      "  --prefs FILE       the saved-progress database (default: the per-user data folder)\n"
      "  --memory-prefs     keep saved progress in memory only\n"
      "  --assets DIR       the assets folder\n"
      "  --scene NAME       the scene to start in\n"
      "  --verbose          info lines on the console, not only warnings and errors\n"
      "  --bot NAME         headless, played by an autoplay bot (greedy) until the mining phase of the\n"
      "                     last level ends; prints a pacing report\n"
      "  --levels N         levels the bot plays (default 1)\n"
      "  --taps-per-second X  the bot's tap rate in a level's first minute (default 3; half of it later)\n"
      "  --report FILE      the bot's report as JSON lines\n"
      "  --check-assets     check every template and scene (classes, fields, references, assets), then exit\n"
      "  --check-data       check every table, map and unit data file and their references, then exit\n"
      "  --help             this text\n",
      program);
}

}  // namespace Engine

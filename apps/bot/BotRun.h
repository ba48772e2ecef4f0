// A headless run played by the autoplay bot: the bot joins the running game scene, the game
// runs at the fixed step until the bot has played its levels (or a generous time cap), and
// the pacing report comes back, written as JSON lines when a file is named.
#pragma once

#include <string>

#include "apps/bot/AutoplayBot.h"
#include "apps/bot/PacingReport.h"
#include "engine/platform/HeadlessLoop.h"

namespace Engine {
class Runtime;
}

namespace Bot {

struct BotRunResult {
  PacingReport report;
  Engine::RunSummary summary;
  bool finished = false;  // the bot played every level asked for before the cap
};

// The game scene must be loaded, no frame run yet. `capSeconds` bounds the run's game time.
BotRunResult RunBot(Engine::Runtime& runtime, const BotOptions& options, double capSeconds);
// Writes the report's JSON lines; false (with an error line) when the file cannot be written.
bool WriteReport(Engine::Runtime& runtime, const PacingReport& report, const std::string& file);

}  // namespace Bot

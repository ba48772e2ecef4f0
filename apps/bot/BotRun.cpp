// The bot rides on the headless loop's before-frame hook and stops it once it is done.
#include "apps/bot/BotRun.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/runtime/Runtime.h"

namespace Bot {

// Attaches a bot to a new node and lets the headless loop run until the hook returns false, which
// happens when the bot is done or gone. The bot is reached through a Ref, so if it went during the
// run the result keeps an empty report and `finished` stays false.
BotRunResult RunBot(Engine::Runtime& runtime, const BotOptions& options, double capSeconds) {
  Engine::Node& node = runtime.MakeNode("Bot");
  auto& bot = node.Attach<AutoplayBot>();
  bot.options = options;
  Engine::Ref<AutoplayBot> ref(&bot);
  Engine::HeadlessOptions headless;
  headless.seconds = capSeconds;
  headless.beforeFrame = [ref](Engine::Runtime&) { return ref && !ref->Finished(); };
  BotRunResult result;
  result.summary = Engine::RunHeadless(runtime, headless);
  if (ref) {
    result.finished = ref->Finished();
    result.report = ref->report;
  }
  return result;
}

bool WriteReport(Engine::Runtime& runtime, const PacingReport& report, const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << report.JsonLines();
  // Closing flushes the buffer, so the check below catches a failed open, write or flush alike.
  out.close();
  if (!out) {
    runtime.GetLog().Error(fmt::format("bot report: cannot write '{}'", file));
    return false;
  }
  return true;
}

}  // namespace Bot

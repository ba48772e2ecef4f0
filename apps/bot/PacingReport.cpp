// Gaps, JSON lines (through nlohmann, reals with fmt so the text never depends on locale) and the table.
#include "apps/bot/PacingReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Bot {

namespace {

// Game seconds to the report's precision: a frame is 1/60 s, so two decimals keep every frame apart.
double Seconds(double t) { return std::round(t * 100) / 100; }

// One gap per purchase, the first counted from the level's start: purchases at 5, 12 and 15 s give
// 5, 7 and 3. It relies on purchases being stored in time order.
std::vector<double> Gaps(const LevelPacing& level) {
  std::vector<double> gaps;
  double last = 0;
  for (const auto& p : level.purchases) {
    gaps.push_back(p.t - last);
    last = p.t;
  }
  return gaps;
}

}  // namespace

// Gives -1 without purchases and the first wait when there is just one. For gaps 5, 7 and 3 the
// mean is (7 + 3) / 2 = 5.
double LevelPacing::MeanGap() const {
  const auto gaps = Gaps(*this);
  if (gaps.size() < 2) return gaps.empty() ? -1 : gaps.front();
  // between purchases: the first gap is the wait for the first purchase, reported apart
  double sum = 0;
  for (size_t i = 1; i < gaps.size(); ++i) sum += gaps[i];
  return sum / static_cast<double>(gaps.size() - 1);
}

// Unlike the mean, this includes the wait for the first purchase; the time after the last purchase
// is not counted.
double LevelPacing::LongestGap() const {
  const auto gaps = Gaps(*this);
  return gaps.empty() ? -1 : *std::max_element(gaps.begin(), gaps.end());
}

std::string PacingReport::JsonLines() const {
  using nlohmann::ordered_json;
  std::string out;
  // dump() without an indent puts no line break in the text, so each object stays on its own line;
  // ordered_json keeps the keys as written here.
  const auto line = [&out](const ordered_json& j) { out += j.dump() + "\n"; };
  line({{"event", "run"}, {"seed", seed}, {"tapsPerSecond", tapsPerSecond}, {"levels", levels.size()},
        {"timeOutTopics", timeOutTopics}, {"fightBossTopics", fightBossTopics}});
  for (const auto& level : levels) {
    struct Event {
      double t;
      ordered_json json;
    };
    // Events are gathered kind by kind, then sorted by their exact time; the rounded "t" is only
    // for the text.
    std::vector<Event> events;
    for (const auto& p : level.purchases)
      events.push_back({p.t, {{"t", Seconds(p.t)}, {"level", level.level}, {"event", "purchase"}, {"type", p.type},
                              {"step", p.step}, {"price", p.price}, {"money", p.moneyAfter}}});
    for (double t : level.merges) events.push_back({t, {{"t", Seconds(t)}, {"level", level.level}, {"event", "merge"}}});
    // Maps are numbered from 1 in the order they were cleared.
    for (size_t i = 0; i < level.mapsCleared.size(); ++i)
      events.push_back({level.mapsCleared[i], {{"t", Seconds(level.mapsCleared[i])}, {"level", level.level},
                                               {"event", "map_cleared"}, {"map", i + 1}}});
    for (const auto& [t, money] : level.money)
      events.push_back({t, {{"t", Seconds(t)}, {"level", level.level}, {"event", "money"}, {"money", money}}});
    // A level cut off while still mining has -1 here and gets no time_out event.
    if (level.timeOut >= 0)
      events.push_back({level.timeOut, {{"t", Seconds(level.timeOut)}, {"level", level.level}, {"event", "time_out"}}});
    // Stable, so events at the same instant keep the order they were added in: a purchase comes
    // before a money sample taken in the same frame.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
    for (const auto& e : events) line(e.json);
  }
  // Summaries follow the events of all levels. Here -1 passes through Seconds() unchanged and
  // still means that there was no purchase or no time-out.
  for (const auto& level : levels)
    line({{"event", "level"},
          {"level", level.level},
          {"purchases", level.purchases.size()},
          {"firstPurchase", Seconds(level.FirstPurchase())},
          {"meanGap", Seconds(level.MeanGap())},
          {"longestGap", Seconds(level.LongestGap())},
          {"merges", level.merges.size()},
          {"mapsCleared", level.mapsCleared.size()},
          {"blocksLeft", level.blocksLeft},
          {"blocksInMap", level.blocksInMap},
          {"timeOut", Seconds(level.timeOut)},
          {"taps", level.taps},
          {"earned", level.earned},
          {"spent", level.spent},
          {"held", level.held}});
  return out;
}

// The widths in the row format match the header's words, so change them together: "blocks left" is
// 11 wide, as 5 + 1 + 5. Widths are minimums, so a longer number shifts its row but is not cut.
std::string PacingReport::Table() const {
  std::string out = fmt::format("pacing (seed {}, {} taps/s)\n", seed, tapsPerSecond);
  out += "level  mining s  purchases  first  mean gap  longest  merges  maps cleared  blocks left  earned  spent  held\n";
  for (const auto& l : levels)
    out += fmt::format("{:>5}  {:>8.1f}  {:>9}  {:>5.1f}  {:>8.1f}  {:>7.1f}  {:>6}  {:>12}  {:>5}/{:<5}  {:>6}  {:>5}  {:>4}\n", l.level,
                       l.timeOut, l.purchases.size(), l.FirstPurchase(), l.MeanGap(), l.LongestGap(), l.merges.size(),
                       l.mapsCleared.size(), l.blocksLeft, l.blocksInMap, l.earned, l.spent, l.held);
  return out;
}

}  // namespace Bot

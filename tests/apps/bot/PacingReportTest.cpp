// The pacing figures a report derives (first purchase, gaps) and its JSON lines: events in
// time order per level, then one summary line per level, every line one JSON object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/bot/PacingReport.h"

namespace {

// Builds a pacing report by hand and checks both the figures derived from it and its JSON text.
// Level one holds purchases at 4, 9 and 21 plus one or two events of the other kinds; level two
// sets only its number and so covers a level where nothing happened. One test asks the levels for
// their figures directly, the other parses the text line by line.
Bot::PacingReport TwoLevels() {
  Bot::PacingReport report;
  report.seed = 7;
  report.tapsPerSecond = 3;
  Bot::LevelPacing one;
  one.level = 1;
  one.purchases = {{4, "Miners", 2, 10, 0}, {9, "Speed", 2, 12, 3}, {21, "Miners", 3, 20, 1}};
  one.merges = {15};
  one.mapsCleared = {30};
  one.money = {{0, 0}, {10, 5}};
  one.timeOut = 40;
  Bot::LevelPacing two;
  two.level = 2;
  report.levels = {one, two};
  return report;
}

std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  // parse() throws on text that is not valid JSON, so a broken or blank line fails the test here.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(PacingReport, GapsCountTheWaitForTheFirstPurchaseOnlyAsTheLongest) {
  const auto report = TwoLevels();
  const auto& one = report.levels[0];
  EXPECT_DOUBLE_EQ(one.FirstPurchase(), 4);
  // The first wait of 4 stays out of the mean: with it the result would be 7, not 8.5.
  EXPECT_DOUBLE_EQ(one.MeanGap(), (5.0 + 12.0) / 2);  // 4 -> 9 -> 21
  EXPECT_DOUBLE_EQ(one.LongestGap(), 12);
  const auto& two = report.levels[1];  // nothing bought
  EXPECT_EQ(two.FirstPurchase(), -1);
  EXPECT_EQ(two.MeanGap(), -1);
  EXPECT_EQ(two.LongestGap(), -1);
}

TEST(PacingReport, JsonLinesRunThenEventsInTimeOrderThenSummaries) {
  const auto lines = Lines(TwoLevels().JsonLines());
  // Eleven lines: run, three purchases, merge, cleared map, two money samples, time-out, two
  // summaries. Level two adds only its summary.
  ASSERT_EQ(lines.size(), 1u + 3 + 1 + 1 + 2 + 1 + 2);
  EXPECT_EQ(lines[0]["event"], "run");
  EXPECT_EQ(lines[0]["seed"], 7);
  std::vector<std::string> order;
  // Starts below zero so that the money sample at time 0 passes.
  double last = -1;
  for (size_t i = 1; i < lines.size() - 2; ++i) {
    EXPECT_GE(lines[i]["t"].get<double>(), last);
    last = lines[i]["t"].get<double>();
    order.push_back(lines[i]["event"].get<std::string>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"money", "purchase", "purchase", "money", "merge", "purchase",
                                             "map_cleared", "time_out"}));
  const auto& summary = lines[lines.size() - 2];
  EXPECT_EQ(summary["event"], "level");
  EXPECT_EQ(summary["purchases"], 3);
  EXPECT_EQ(summary["longestGap"], 12);
  EXPECT_EQ(lines.back()["level"], 2);
}

}  // namespace

// What a bot-played run did, level by level: every purchase, merge, cleared map and the
// time-out, with the money over time; written as JSON lines and summed up as a pacing table.
// Times are game seconds from the level's start, so the same seed gives the same report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Bot {

struct Purchase {
  double t = 0;
  std::string type;  // "Speed", "Miners", "Income"
  int step = 0;      // the power-up level bought
  int64_t price = 0;
  int64_t moneyAfter = 0;
};

struct LevelPacing {
  int level = 0;
  std::vector<Purchase> purchases;
  std::vector<double> merges;        // when
  std::vector<double> mapsCleared;   // when each map of the level was cleared
  std::vector<std::pair<double, int64_t>> money;  // (t, balance) samples
  double timeOut = -1;               // when the mining phase ended; -1 while it runs
  int blocksLeft = 0;                // in the map standing at the time-out
  int blocksInMap = 0;
  int64_t earned = 0;                // every rise of the balance, to the boss fight's call
  int64_t spent = 0;                 // every fall of the balance, to the boss fight's call
  int64_t held = 0;                  // the balance when the boss fight is called
  int taps = 0;

  double FirstPurchase() const { return purchases.empty() ? -1 : purchases.front().t; }
  double MeanGap() const;
  double LongestGap() const;  // from the level start to the first purchase, and between purchases
};

class PacingReport {
 public:
  uint64_t seed = 0;
  double tapsPerSecond = 0;
  // Every announcement of the end of a mining phase and of the boss fight's start, whoever sent it.
  int timeOutTopics = 0;
  int fightBossTopics = 0;
  std::vector<LevelPacing> levels;

  LevelPacing& Current() { return levels.back(); }
  // One JSON object a line: a "run" line, the events of every level in time order, then
  // a "level" summary line per level.
  std::string JsonLines() const;
  // The table a person reads: one row per level.
  std::string Table() const;
};

}  // namespace Bot

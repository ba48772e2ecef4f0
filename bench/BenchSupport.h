// Shared pieces of the benchmarks: a quiet runtime and latency percentiles as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace Bench {

inline std::unique_ptr<Engine::Runtime> QuietRuntime(std::filesystem::path assets = {}) {
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.assetRoot = std::move(assets);
  return std::make_unique<Engine::Runtime>(std::move(options));
}

// Collects one sample per timed call and reports p50/p99 in microseconds.
class Latencies {
 public:
  template <class F>
  void Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    _samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    if (_samples.empty()) return;
    std::sort(_samples.begin(), _samples.end());
    auto at = [&](double q) { return _samples[std::min(_samples.size() - 1, static_cast<size_t>(q * _samples.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
  }

 private:
  std::vector<double> _samples;
};

}  // namespace Bench

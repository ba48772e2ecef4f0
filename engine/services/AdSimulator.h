// A stand-in advertising service for headless runs and tests. Seeded (fill rate draws come
// from the runtime's Rng) and scriptable: per format, the outcomes of the next loads (fills,
// fails) and shows (watched to the end, skipped, clicked, fails to show). Every call is
// recorded; every answer comes later, through the ServiceTimeline and the main queue.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdProvider.h"

namespace Engine {

class Runtime;

struct AdSimulatorSettings {
  double fillRate = 1;      // chance that a load without a scripted outcome fills
  double startDelay = 0;    // seconds until the service reports that it has started
  double loadDelay = 1;     // seconds from a load to loaded or failed to load
  double showTime = 2;      // seconds an advertisement stays on screen
  double revenue = 0.01;    // paid per impression
  std::string network = "simulator";
};

enum class AdLoadOutcome : uint8_t { Fills, Fails };
// Watched: revenue, (rewarded: reward), dismissed. Skipped: revenue, dismissed.
// Clicked: revenue, clicked, (rewarded: reward), dismissed. FailsToShow: failed to show.
enum class AdShowOutcome : uint8_t { Watched, Skipped, Clicked, FailsToShow };

struct AdCall {
  std::string call;  // "Start", "Load", "Ready", "Show", "CreateBanner", "ShowBanner"
  AdFormat format = AdFormat::Banner;
  std::string unit;
  std::string detail;  // placement, banner set-up
  uint64_t frame = 0;
};

class AdSimulator final : public AdProvider {
 public:
  explicit AdSimulator(Runtime& runtime, AdSimulatorSettings settings = {});

  void Start(std::string_view sdkKey, std::function<void()> started) override;
  void Load(AdFormat format, std::string_view unit) override;
  bool Ready(AdFormat format, std::string_view unit) const override;
  void Show(AdFormat format, std::string_view unit, std::string_view placement) override;
  void CreateBanner(std::string_view unit, BannerPosition position, Color background, const AdParams& extra) override;
  void ShowBanner(std::string_view unit) override;

  // Outcomes of the next loads / shows of a format, in order; after them the settings decide.
  void ScriptLoads(AdFormat format, std::vector<AdLoadOutcome> outcomes);
  void ScriptShows(AdFormat format, std::vector<AdShowOutcome> outcomes);

  bool Started() const { return _started; }
  bool BannerVisible(std::string_view unit) const;
  const std::vector<AdCall>& Calls() const { return _calls; }
  // "Load rewarded unit-r" per recorded call, for compact asserts.
  std::vector<std::string> CallLines() const;

 private:
  enum class UnitState : uint8_t { Empty, Loading, Ready, Showing };
  struct Unit {
    UnitState state = UnitState::Empty;
    bool bannerVisible = false;
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  void Record(std::string call, AdFormat format, std::string_view unit, std::string detail) const;
  void Later(double seconds, std::function<void()> work);
  void Raise(const AdEvents::FormatEvent AdEvents::*event, AdFormat format, const std::string& unit);
  Unit& UnitOf(AdFormat format, std::string_view unit);
  const Unit* FindUnit(AdFormat format, std::string_view unit) const;
  bool NextLoadFills(AdFormat format);
  AdShowOutcome NextShow(AdFormat format);

  Runtime& _runtime;
  AdSimulatorSettings _settings;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // answers of a destroyed simulator are dropped
  bool _starting = false;
  bool _started = false;
  std::map<UnitKey, Unit> _units;
  std::map<AdFormat, std::deque<AdLoadOutcome>> _loadScript;
  std::map<AdFormat, std::deque<AdShowOutcome>> _showScript;
  mutable std::vector<AdCall> _calls;  // Ready is a query, and recorded too
};

}  // namespace Engine

// The advertising mediation service as the game sees it: banner, interstitial and rewarded
// formats; start, load, ready, show; and the service's events. Every event is delivered on
// the main thread through the runtime's MainQueue (the routine pass), whatever thread the
// service answers on. The SDK key and the ad unit ids are settings, handed in by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded };
ENGINE_ENUM(AdFormat, Banner, Interstitial, Rewarded)
// "banner", "interstitial", "rewarded": the names records and logs use.
std::string_view AdFormatName(AdFormat format);

enum class BannerPosition : uint8_t { TopCenter, BottomCenter };
ENGINE_ENUM(BannerPosition, TopCenter, BottomCenter)

using AdParams = std::map<std::string, std::string, std::less<>>;

// What one impression paid.
struct AdRevenue {
  AdFormat format = AdFormat::Rewarded;
  std::string unit;
  std::string placement;
  std::string network;
  double value = 0;  // in the account's currency
};

// The settings a game starts its advertising with (from the build, never from code).
struct AdSettings {
  std::string sdkKey;
  std::string bannerUnit;
  std::string interstitialUnit;
  std::string rewardedUnit;
  ENGINE_FIELDS(sdkKey, bannerUnit, interstitialUnit, rewardedUnit)
};

struct AdEvents {
  using FormatEvent = std::function<void(AdFormat, std::string_view unit)>;
  FormatEvent loaded, failedToLoad, failedToShow, dismissed, clicked;
  std::function<void(std::string_view unit)> rewarded;
  std::function<void(const AdRevenue&)> revenue;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  virtual void Start(std::string_view sdkKey, std::function<void()> started) = 0;
  virtual void Load(AdFormat format, std::string_view unit) = 0;
  virtual bool Ready(AdFormat format, std::string_view unit) const = 0;
  // Shows a loaded interstitial or rewarded advertisement (a banner: ShowBanner).
  virtual void Show(AdFormat format, std::string_view unit, std::string_view placement) = 0;
  virtual void CreateBanner(std::string_view unit, BannerPosition position, Color background, const AdParams& extra) = 0;
  virtual void ShowBanner(std::string_view unit) = 0;

  AdEvents events;
};

}  // namespace Engine

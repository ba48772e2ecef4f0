// How the upgrade buttons ask for a rewarded advertisement while the advertising manager is
// not part of the game yet: it is an absent scene singleton, so each request logs
// "AdsManager == null", shows nothing and grants no reward.
#pragma once

#include <functional>
#include <string_view>

struct AdsManagerAccess {
  static void OnShowRewardAds(const std::function<void()>& rewardCallBack, const std::function<void()>& onDismissedReward,
                              std::string_view placement);
};

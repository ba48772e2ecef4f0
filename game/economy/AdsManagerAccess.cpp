// The missing singleton's line, the way the scene singleton accessor writes it.
#include "game/economy/AdsManagerAccess.h"

#include "engine/core/Log.h"

void AdsManagerAccess::OnShowRewardAds(const std::function<void()>& /*rewardCallBack*/,
                                       const std::function<void()>& /*onDismissedReward*/, std::string_view /*placement*/) {
  Engine::CurrentLog().Error("AdsManager == null");
}

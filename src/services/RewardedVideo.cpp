/*
 * Hands the SDK two callbacks, one logging the load and one paying, the latter guarded by the
 * owner node's weak life token.
 */
#include "services/RewardedVideo.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "services/PublisherSDK.h"

void PayAfterRewardedVideo(const eng::Component& owner, std::function<void()> pay,
                           const std::string& loadedLog) {
    PublisherSDK::GetInstance().RewardedVideoAd({[loadedLog] { eng::Log::Write(loadedLog); },
                                                 [life = owner.GetNode().LifeToken(), pay = std::move(pay)] {
                                                     auto node = life.lock();
                                                     // The token can still lock while the node is already
                                                     // marked destroyed, hence both tests.
                                                     if (node && !(*node)->IsDestroyed()) pay();
                                                 }});
}

#pragma once
#include <functional>
#include <string>

namespace eng {
class Component;
}

// Shows a rewarded video and runs `pay` once it was watched to the end, but only if `owner`
// (the panel or popup that offered it) still stands then: a screen closed while the advert
// showed pays nothing. `loadedLog` is the platform log line written when the advert shows.
void PayAfterRewardedVideo(const eng::Component& owner, std::function<void()> pay,
                           const std::string& loadedLog = "广告加载");

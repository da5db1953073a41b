#pragma once
#include <functional>
#include <string>

namespace eng {

// The publisher's account for this player.
struct PublisherUser {
    std::string userId;
    std::string userName;
    std::string userToken;
};

struct PublisherInitListener {
    std::function<void(const PublisherUser&)> onSuccess;
    std::function<void(const std::string& message)> onFailure;
};

// `onLoaded` when the advert is on screen; `onCompleted` only when it was watched to the end,
// once it has been closed. There is no failure callback.
struct AdsListener {
    std::function<void()> onLoaded;
    std::function<void()> onCompleted;
};

struct ContactListener {
    std::function<void(const std::string& contactText)> onSuccess;
    std::function<void(const std::string& message)> onFailure;
};

// The publisher's services: account, adverts, exit, privacy policy and support contact.
// Every callback runs inside a frame of the world, never from within the call that asked for
// it and never from another thread: callers may touch the scene in it.
class PublisherSdk {
  public:
    // The only advert type DestroyAds knows: the non-covering banner.
    static constexpr int kBannerAdType = 3;

    virtual ~PublisherSdk() = default;

    // Unscaled seconds of the frames run since the game last set it; the game reads and
    // resets it to pace interstitials.
    float timers = 0;

    virtual void Init(PublisherInitListener listener) = 0;
    // True when the publisher shows its own exit dialog instead of the game's.
    virtual bool ShouldUseSDKExit() const = 0;
    virtual void Exit() = 0;
    virtual bool IsAdsEnabled() const = 0;

    // Ignored (logged) while another advert shows; grants only when watched to the end.
    virtual void RewardedVideoAd(AdsListener listener) = 0;
    // None when adverts are disabled.
    virtual void InterstitialAd() = 0;
    // A banner along the bottom edge that leaves the rest of the screen usable; `width` and
    // `height` are screen pixels the caller would like. None when adverts are disabled.
    virtual void NonCoveredInterstitialAds(float width, float height) = 0;
    virtual void DestroyAds(int adType) = 0;

    virtual void PrivacyPolicy() = 0;
    // onSuccess with the support text, onFailure when there is none.
    virtual void CSContactInformationAPI(ContactListener listener) = 0;
    // A dialog with the title, the message and an OK button.
    virtual void CSContactInformationDialog(const std::string& title, const std::string& message) = 0;
};

}  // namespace eng

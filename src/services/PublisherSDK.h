#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PublisherSdk.h"

namespace eng {
class World;
class Node;
class SceneLoader;
}  // namespace eng
class AdvertCard;

// The publisher's records under the names the game uses.
using UserInfo = eng::PublisherUser;
using IInitListener = eng::PublisherInitListener;
using IAdsListener = eng::AdsListener;
using ICSPhoneUiListener = eng::ContactListener;

// The publisher's services in their desktop form, and the one the game calls: adverts are cards
// of the game's own art shown over everything (templates/advert_card, templates/advert_banner),
// the user is a local one, the exit dialog is the game's own, and the privacy address and the
// support text come from <assets>/services/publisher.json.
//
// It stays with the game rather than in platform/: the cards are the game's AdvertCard
// component, registered by the game's factory and showing the game's texts. Callbacks run
// from the SDK's own node.
//
// Binding: Game binds the world (the SDK's node lives in its permanent scene, counting
// `timers` and delivering callbacks; the SDK becomes the world's `publisher` service); the
// host binds the scene loader once it exists, which adverts and dialogs need. Without the
// loader adverts are refused with a log line.
class PublisherSDK final : public eng::PublisherSdk {
  public:
    static PublisherSDK& GetInstance();
    // The instance if one exists; never creates it.
    static PublisherSDK* Current() { return instance_.get(); }
    static void Bind(eng::World& world);
    static void BindScenes(eng::SceneLoader& loader);
    // Forgets the instance and the bindings. Touches no node: the world may already be gone.
    static void Reset();

    // Plain setting (1 on, 0 off; missing: on) read by IsAdsEnabled.
    static constexpr const char* kAdsEnabledSetting = "publisher_ads_enabled";
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kInterstitialSeconds = 3;

    void Init(IInitListener initListener) override;
    bool ShouldUseSDKExit() const override { return false; }
    // The desktop has no exit dialog of its own: the game quits through the platform.
    void Exit() override;
    bool IsAdsEnabled() const override;

    // Shows the rewarded card: a countdown of kRewardedSeconds and a close button. Closing it
    // before the countdown ends grants nothing. Ignored (logged) while another card shows.
    void RewardedVideoAd(IAdsListener listener) override;
    // A card of kInterstitialSeconds that closes itself; none when adverts are disabled.
    void InterstitialAd() override;
    // The banner along the bottom edge; it blocks only its own strip, so the popup above stays
    // usable. Its size is the template's: the numbers are only logged. None when adverts are
    // disabled; a second call keeps the banner that shows.
    void NonCoveredInterstitialAds(float width, float height) override;
    void DestroyAds(int adType) override;

    void PrivacyPolicy() override;
    // onSuccess with the configured support text, onFailure when none is configured.
    void CSContactInformationAPI(ICSPhoneUiListener listener) override;
    // A dialog with the title, the message and an OK button (the back key closes it too).
    void CSContactInformationDialog(const std::string& title, const std::string& message) override;

    // For the harness and tests: end the card on screen at once, as if it had been watched to
    // the end (`finish`) or closed straight away (`skip`). False when no card shows.
    bool FinishAdvert();
    bool SkipAdvert();
    bool AdvertShowing() const { return card_ != nullptr; }
    bool BannerShowing() const { return banner_ != nullptr; }
    bool DialogShowing() const { return dialog_ != nullptr; }

    // The SDK's node in the permanent scene (null until bound).
    eng::Node* node() const { return node_; }
    // Runs `fn` in the next frame (the frame step drains the queue).
    void Post(std::function<void()> fn);
    // The frame step of the SDK's node: counts `timers`, runs the callbacks posted so far.
    void Step(float unscaledSeconds);
    // The back key while a card or dialog shows: closes it. False when nothing shows.
    bool OnBack();
    // The card tells the SDK it has gone; `watched` when its countdown had ended.
    void OnCardClosed(AdvertCard& card, bool watched);

  private:
    PublisherSDK() = default;
    void ReadConfig();
    eng::Node* Show(const std::string& templateName);
    void ShowCard(bool rewarded, IAdsListener listener);
    void CloseDialog();

    static std::unique_ptr<PublisherSDK> instance_;
    eng::World* world_ = nullptr;
    eng::SceneLoader* loader_ = nullptr;
    eng::Node* node_ = nullptr;
    std::string privacyPolicyUrl_;
    std::string contactText_;
    std::vector<std::function<void()>> posted_;
    AdvertCard* card_ = nullptr;
    IAdsListener cardListener_;
    eng::Node* banner_ = nullptr;
    eng::Node* dialog_ = nullptr;
};

/*
 * Serves the game's publisher calls locally, from one lazily created instance that keeps raw
 * pointers to the world, the scene loader and the nodes it shows. Showing anything takes both Bind
 * and BindScenes, since Show needs the world and the loader. Listener callbacks are queued with
 * Post and run from Step, which PublisherFrame calls on each update, so a caller is not called
 * back from inside its own request. An advert runs from ShowCard to the card's report in
 * OnCardClosed, which frees the slot for the next one.
 */
#include "services/PublisherSDK.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/DataReader.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneLoader.h"
#include "engine/SecureStore.h"
#include "engine/Services.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "services/AdvertCard.h"

std::unique_ptr<PublisherSDK> PublisherSDK::instance_;

namespace {

constexpr const char* kConfigFile = "services/publisher.json";

void Note(const std::string& line) {
    eng::Log::Write("[PUBLISHER] " + line);
}

// The SDK's presence in the world: counts `timers`, delivers posted callbacks and takes the
// back key while a card or dialog shows (before the game's own back handling).
class PublisherFrame : public eng::Component {
  public:
    void Awake() override {
        listener_ = GetWorld().AddInputListener(
            [this](const eng::InputEvent& e) {
                PublisherSDK* sdk = Owner();
                return e.type == eng::InputEvent::Type::Back && sdk && sdk->OnBack();
            },
            -10);
    }
    void Update() override {
        // Unscaled time keeps `timers` counting at the real rate whatever the game's time scale
        // is.
        if (PublisherSDK* sdk = Owner()) sdk->Step(GetTime().unscaledDeltaTime);
    }
    void OnDestroy() override { GetWorld().RemoveInputListener(listener_); }

  private:
    // Null once the SDK this node was made for has been reset.
    PublisherSDK* Owner() const {
        PublisherSDK* sdk = PublisherSDK::Current();
        // After a Reset and a new Bind an old frame may still be alive beside the new one.
        // Comparing nodes keeps it from stepping the new SDK a second time in the same frame.
        return sdk && sdk->node() == &GetNode() ? sdk : nullptr;
    }
    int listener_ = 0;
};

}  // namespace

PublisherSDK& PublisherSDK::GetInstance() {
    if (!instance_) instance_.reset(new PublisherSDK());
    return *instance_;
}

void PublisherSDK::Bind(eng::World& world) {
    PublisherSDK& sdk = GetInstance();
    sdk.world_ = &world;
    sdk.node_ = &world.CreateNode("PublisherSDK", nullptr, &world.PermanentScene());
    sdk.node_->Add<PublisherFrame>();
    world.services().publisher = &sdk;
    sdk.ReadConfig();
    eng::StateReport::Register("publisher", [] {
        PublisherSDK& s = GetInstance();
        // Stays JSON null while no card shows, so the "advert" key is present either way.
        nlohmann::json advert = nullptr;
        if (s.card_)
            advert = {{"type", s.card_->rewarded ? "rewarded" : "interstitial"},
                      {"elapsed", s.card_->elapsed},
                      {"seconds", s.card_->seconds}};
        return nlohmann::json{{"timers", s.timers},
                              {"adsEnabled", s.IsAdsEnabled()},
                              {"advert", advert},
                              {"banner", s.banner_ != nullptr},
                              {"dialog", s.dialog_ != nullptr}};
    });
}

void PublisherSDK::BindScenes(eng::SceneLoader& loader) {
    GetInstance().loader_ = &loader;
}

void PublisherSDK::Reset() {
    // Unregistered before the instance goes, because the report calls GetInstance and would
    // otherwise create a fresh, unbound SDK.
    eng::StateReport::Unregister("publisher");
    instance_.reset();
}

// Without a platform, or on a data error, a value not yet read keeps what it had, which is empty
// on the first bind. An empty address makes PrivacyPolicy log instead of opening a page, and an
// empty text makes the contact request report failure.
void PublisherSDK::ReadConfig() {
    eng::Platform* platform = world_->services().platform;
    if (!platform) return;
    try {
        nlohmann::json file = eng::DataNode::ReadAsset(*platform, kConfigFile, kConfigFile);
        eng::DataNode config(file, kConfigFile, "");
        privacyPolicyUrl_ = config.String("privacyPolicyUrl", "");
        contactText_ = config.String("contactText", "");
    } catch (const eng::DataError& e) {
        Note(e.what());
    }
}

void PublisherSDK::Init(IInitListener initListener) {
    // There is no account on the desktop: the player is a local user without a token.
    Post([listener = std::move(initListener)] {
        Note("signed in as the local player");
        if (listener.onSuccess) listener.onSuccess(UserInfo{"local", "Player", ""});
    });
}

void PublisherSDK::Exit() {
    Note("exit");
    if (world_ && world_->services().platform) world_->services().platform->Quit();
}

bool PublisherSDK::IsAdsEnabled() const {
    eng::PlainSettings* settings = world_ ? world_->services().settings : nullptr;
    // Adverts count as enabled when there is no world or settings service, the same as for a
    // missing key; only a stored 0 turns them off.
    return !settings || settings->GetInt(kAdsEnabledSetting, 1) != 0;
}

// IsAdsEnabled is not asked here: the setting stops interstitials and banners but not rewarded
// videos. A request refused because a card is showing drops its listener without running any of
// its callbacks.
void PublisherSDK::RewardedVideoAd(IAdsListener listener) {
    if (card_) {
        Note("an advert is already showing; the rewarded video is not shown");
        return;
    }
    ShowCard(true, std::move(listener));
}

void PublisherSDK::InterstitialAd() {
    if (!IsAdsEnabled() || card_) return;
    ShowCard(false, {});
}

void PublisherSDK::ShowCard(bool rewarded, IAdsListener listener) {
    eng::Node* node = Show("templates/advert_card");
    if (!node) return;
    card_ = node->Get<AdvertCard>();
    if (!card_) {
        Note("templates/advert_card has no AdvertCard");
        // Without an AdvertCard the node could never report its closing, so it is removed at once.
        // `card_` is null at this point, so a later request can try again.
        world_->Destroy(*node);
        return;
    }
    card_->Begin(rewarded ? kRewardedSeconds : kInterstitialSeconds, rewarded);
    cardListener_ = std::move(listener);
    Note(rewarded ? "rewarded video shown" : "interstitial shown");
    // Posts a copy, so the queued call stays intact when OnCardClosed moves the listener out.
    if (cardListener_.onLoaded) Post(cardListener_.onLoaded);
}

void PublisherSDK::OnCardClosed(AdvertCard& card, bool watched) {
    // A report from a card that is not the current one must neither clear the slot nor pay the
    // current listener.
    if (&card != card_) return;
    card_ = nullptr;
    // The listener is taken out and the member emptied, so one advert completes at most once. When
    // the card was closed early, the listener is dropped and nothing tells the caller.
    IAdsListener listener = std::move(cardListener_);
    cardListener_ = {};
    Note(watched ? "advert watched to the end" : "advert closed early");
    if (watched && listener.onCompleted) Post(listener.onCompleted);
}

void PublisherSDK::NonCoveredInterstitialAds(float width, float height) {
    if (!IsAdsEnabled() || banner_) return;
    banner_ = Show("templates/advert_banner");
    if (banner_)
        Note("banner shown (asked for " + std::to_string(width) + " x " + std::to_string(height) + ")");
}

void PublisherSDK::DestroyAds(int adType) {
    if (adType != kBannerAdType) {
        Note("DestroyAds: no advert type " + std::to_string(adType));
        return;
    }
    if (!banner_) return;
    world_->Destroy(*banner_);
    // Must be cleared along with the node: a non-null `banner_` makes NonCoveredInterstitialAds
    // refuse a new banner.
    banner_ = nullptr;
}

void PublisherSDK::PrivacyPolicy() {
    eng::Platform* platform = world_ ? world_->services().platform : nullptr;
    if (privacyPolicyUrl_.empty() || !platform) {
        Note("no privacy policy address in " + std::string(kConfigFile));
        return;
    }
    platform->OpenUrl(privacyPolicyUrl_);
}

void PublisherSDK::CSContactInformationAPI(ICSPhoneUiListener listener) {
    // The text is copied when the request is made, and the answer arrives with the next Step.
    Post([listener = std::move(listener), text = contactText_] {
        if (!text.empty()) {
            if (listener.onSuccess) listener.onSuccess(text);
        } else if (listener.onFailure) {
            listener.onFailure("no support contact configured");
        }
    });
}

void PublisherSDK::CSContactInformationDialog(const std::string& title, const std::string& message) {
    // At most one dialog exists; `dialog_` is about to be overwritten, and the old node would then
    // have no owner to close it.
    CloseDialog();
    dialog_ = Show("templates/publisher_dialog");
    if (!dialog_) return;
    const std::pair<const char*, const std::string*> texts[] = {{"Card/Title", &title},
                                                                {"Card/Message", &message}};
    for (auto [path, text] : texts)
        if (eng::Node* n = dialog_->Find(path); n && n->Get<eng::Text>()) n->Get<eng::Text>()->text = *text;
    if (eng::Node* ok = dialog_->Find("Card/Ok"); ok && ok->Get<eng::Button>())
        ok->Get<eng::Button>()->onClick.push_back([this] { CloseDialog(); });
}

void PublisherSDK::CloseDialog() {
    if (!dialog_) return;
    world_->Destroy(*dialog_);
    dialog_ = nullptr;
}

bool PublisherSDK::FinishAdvert() {
    if (!card_) return false;
    // The local copy keeps the card within reach for Close even if Finish leads to OnCardClosed,
    // which nulls `card_`.
    AdvertCard* card = card_;
    card->Finish();
    card->Close();
    return true;
}

bool PublisherSDK::SkipAdvert() {
    if (!card_) return false;
    card_->Close();
    return true;
}

void PublisherSDK::Post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

void PublisherSDK::Step(float unscaledSeconds) {
    timers += unscaledSeconds;
    // Callbacks posted while these run wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping also keeps the loop valid, since a callback may call Post and grow `posted_`. With
    // two callbacks queued and the first posting a third, two run now and the third in the next
    // Step.
    due.swap(posted_);
    for (auto& fn : due) fn();
}

// One press closes one thing, the card ahead of the dialog. A banner does not take the key.
bool PublisherSDK::OnBack() {
    if (card_) {
        card_->Close();
        return true;
    }
    if (dialog_) {
        CloseDialog();
        return true;
    }
    return false;
}

// Returns null after logging the reason, so callers only need to check the pointer. Instances are
// parented to the SDK's own node.
eng::Node* PublisherSDK::Show(const std::string& templateName) {
    if (!world_ || !loader_) {
        Note("no scenes to show " + templateName + " with");
        return nullptr;
    }
    std::string error;
    eng::Node* node = loader_->Instantiate(templateName, node_, &error);
    if (!node) Note(error);
    return node;
}

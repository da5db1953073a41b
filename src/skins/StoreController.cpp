/*
 * Runs the store popup: two free packs earned by watching videos, one skin a day sold for gems,
 * and further offers whose buttons only make a sound. The day's choices are saved in GeneralStats;
 * RenewIfNewDay draws them again when the saved day is not today, and the Refresh methods turn
 * saved values into visible nodes. Open passes through Initialize, so the day is settled before
 * the popup appears. After that, Update follows changes in the window's size and pulses the free
 * buttons. Payouts change the saved values first and redraw from them.
 */
#include "skins/StoreController.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/shared/CoinsController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "quests/QuestController.h"
#include "results/Pulse.h"
#include "round/ConfetiController.h"
#include "round/GiveMeANumber.h"
#include "services/PublisherSDK.h"
#include "services/RewardedVideo.h"
#include "skins/SkinLook.h"
#include "skins/SkinsController.h"
#include "util/Tools.h"

eng::FieldTable<StoreController> StoreController::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &StoreController::atlas},
            {"popup", &StoreController::popup, Need::required},
            {"freePackACoins", &StoreController::freePackACoins, Need::required},
            {"freePackAButton", &StoreController::freePackAButton, Need::required},
            {"freePackACheck", &StoreController::freePackACheck, Need::required},
            {"packAQty", &StoreController::packAQty},
            {"freePackBCoins", &StoreController::freePackBCoins, Need::required},
            {"freePackBButton", &StoreController::freePackBButton, Need::required},
            {"freePackBCheck", &StoreController::freePackBCheck, Need::required},
            {"skinPanel", &StoreController::skinPanel, Need::required},
            {"body", &StoreController::body, Need::required},
            {"back", &StoreController::back, Need::required},
            {"front", &StoreController::front, Need::required},
            {"behindEyes", &StoreController::behindEyes, Need::required},
            {"hands", &StoreController::hands, Need::required},
            {"skinPrice", &StoreController::skinPrice, Need::required},
            {"skinCheck", &StoreController::skinCheck, Need::required},
            {"skinBuyButton", &StoreController::skinBuyButton, Need::required},
            {"storeRect", &StoreController::storeRect, Need::required},
            {"panelFloor", &StoreController::panelFloor, Need::required},
            {"banner", &StoreController::banner, Need::required},
            {"coinsController", &StoreController::coinsController, Need::required},
            {"offerObjects", &StoreController::offerObjects},
            {"coinsQty", &StoreController::coinsQty, Need::required},
            {"coinsPrice", &StoreController::coinsPrice, Need::required},
            {"hardCoinsQty", &StoreController::hardCoinsQty, Need::required},
            {"hardCoinsPrice", &StoreController::hardCoinsPrice, Need::required},
            {"offersList", &StoreController::offersList, Need::required}};
}

namespace {
// The skin price's two colours, for too few gems and for enough. The state report recognises a red
// price by kShort, so it follows a change made here.
constexpr eng::Color kShort{0xF0 / 255.f, 0x52 / 255.f, 0x4A / 255.f, 1};
constexpr eng::Color kCovered{1, 1, 1, 1};
// Both ends can be drawn. Range leaves out its upper bound, which is why the calls below add 1 to
// the maximum.
constexpr int32_t kPackAMin = 1, kPackAMax = 10, kPackBMin = 30, kPackBMax = 100;
constexpr int kBannerAdvert = 3;

// Awake ties each name to its action by position, so the order here and the indices there must
// change together.
const char* const kHandlers[] = {"StoreController.Close",
                                 "StoreController.PackA",
                                 "StoreController.PackB",
                                 "StoreController.SkinButton",
                                 "StoreController.BuyHardCoinsPack",
                                 "StoreController.BuyScenarioPack"};

void Sound(const char* name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

// One closed restaurant is enough for false; an empty list gives true.
bool EveryRestaurantOpen() {
    auto& open = *GeneralStats::unlockedRestaurants;
    for (size_t i = 0; i < open.size(); ++i)
        if (!open[i].content()) return false;
    return true;
}

// The sign is tested before the cast, as -1 (no skin on offer) would turn into a huge index. An id
// outside the list counts as locked.
bool SkinUnlocked(int32_t id) {
    auto& unlocked = *GeneralStats::skinsUnlocked;
    return id >= 0 && size_t(id) < unlocked.size() && unlocked[size_t(id)].content();
}

// A missing random source stops with an exception, so no draw can go through a null pointer or
// quietly use another source.
eng::Random& Dice(eng::Component& c) {
    eng::Random* random = c.GetWorld().services().random;
    if (!random) throw std::logic_error("the store draws without the game's random source");
    return *random;
}
}  // namespace

void StoreController::Awake() {
    instance = this;
    // Checked once here because the state report later walks the quantities and reads the price at
    // the same index without a check of its own.
    if (coinsQty.size() != coinsPrice.size() || hardCoinsQty.size() != hardCoinsPrice.size())
        throw std::logic_error(
            "the store's scene gives a pack a quantity without a price, or a price without one");
    eng::Handlers::Register(kHandlers[0], [this](const std::string&) { Close(); });
    eng::Handlers::Register(kHandlers[1], [this](const std::string&) { PackA(); });
    eng::Handlers::Register(kHandlers[2], [this](const std::string&) { PackB(); });
    eng::Handlers::Register(kHandlers[3], [this](const std::string&) { SkinButton(); });
    // The scene passes the pack as text; atoi turns anything that is not a number into 0.
    eng::Handlers::Register(kHandlers[4],
                            [this](const std::string& arg) { BuyHardCoinsPack(std::atoi(arg.c_str())); });
    eng::Handlers::Register(kHandlers[5], [this](const std::string&) { BuyScenarioPack(); });
    Report();
}

void StoreController::OnDestroy() {
    // An instance that is no longer the one on record must not remove names its successor relies
    // on.
    if (instance != this) return;
    for (const char* name : kHandlers) eng::Handlers::Unregister(name);
    eng::StateReport::Unregister("store");
    instance = nullptr;
}

// --- The day's packs --------------------------------------------------------------------

std::vector<int32_t> StoreController::GetLockedNormalSkins() {
    std::vector<int32_t> skins;
    // A negative price means not for sale, so such skins never become the day's offer; a price of
    // 0 still qualifies.
    for (const auto& [id, price] : SkinsController::instance->skinsPricesDictionary)
        if (price >= 0 && !SkinUnlocked(id)) skins.push_back(id);
    return skins;
}

// Makes both packs available again and draws a new pack entry and a new skin. The saved day is
// what keeps this from running at each opening.
void StoreController::DailyReset() {
    GeneralStats::packAAvailable->SetValue(true, false);
    GeneralStats::packBAvailable->SetValue(true, false);
    GeneralStats::lastSessionDay->SetValue(Tools::NowDays(), false);
    int32_t previous = GeneralStats::packBselected->content();
    std::set<int32_t> excluded;
    // Yesterday's entry is barred so that it does not come up twice running. Before the first draw
    // the value is -1 and nothing is barred.
    if (previous >= 0) excluded.insert(previous);
    // GiveMeANumber is handed the last valid index, whereas Range further down is handed the
    // count.
    GeneralStats::packBselected->SetValue(
        GiveMeANumber(Dice(*this), 0, int32_t(packBQtys.size()) - 1, excluded, nullptr), false);
    std::vector<int32_t> skins = GetLockedNormalSkins();
    // With every skin for sale already owned there is nothing to draw from: -1 is saved and
    // RefreshSkinPanel hides the offer.
    int32_t offered = skins.empty() ? -1 : skins[size_t(Dice(*this).Range(0, int(skins.size())))];
    GeneralStats::storeSkin->SetValue(offered, false);
}

void StoreController::RenewIfNewDay(bool forceReset) {
    // Tests for a different day, not a later one, so a clock set back renews the offers too. A
    // pack entry of -1 means none was ever drawn.
    if (forceReset || GeneralStats::lastSessionDay->content() != Tools::NowDays() ||
        GeneralStats::packBselected->content() == -1)
        DailyReset();
}

void StoreController::Initialize(bool forceReset) {
    // Has to come first: the refreshes below only show what is saved and would otherwise present
    // yesterday's offers.
    RenewIfNewDay(forceReset);
    RefreshSkinPanel();
    FitPanel();
    if (coinsController) coinsController->SoftRefresh();
    RefreshPacks();
}

void StoreController::FitPanel() {
    eng::RectTransform& rect = storeRect->EnsureRect();
    // The scene's height is kept on the first call, a negative value meaning not yet read. Reading
    // it each time would start from an already fitted height and shrink the panel again and again.
    // RoomBelowPanel needs it too, so it is set before that call.
    if (bigRectHeight < 0) bigRectHeight = rect.sizeDelta.y;
    bool shorter = EveryRestaurantOpen();
    banner->SetActive(!shorter);
    fittedRoom_ = RoomBelowPanel();
    // With a scene height of 1000, a banner of 200 and 50 of free room, for example, the panel
    // becomes 1050 with the banner and 850 without it.
    rect.sizeDelta.y = (shorter ? bigRectHeight - kBannerHeight : bigRectHeight) + fittedRoom_;
    eng::RectTransform& list = offersList->content->EnsureRect();
    if (bigListHeight < 0) bigListHeight = list.sizeDelta.y;
    // The list gives up the banner's height as the panel does, but takes no share of the extra
    // room, since its length depends on its content.
    list.sizeDelta.y = shorter ? bigListHeight - kBannerHeight : bigListHeight;
}

float StoreController::RoomBelowPanel() const {
    const eng::Rect panel = storeRect->RectInCanvas(), floor = panelFloor->RectInCanvas();
    // Works from the panel's top edge and its scene height, not its present bottom edge, so room
    // already added is not mistaken for lost room. A top at 900, a height of 700 and a floor at
    // 120 leave 80; a negative result becomes 0.
    return std::max(0.f, panel.yMax() - bigRectHeight - floor.yMax());
}

void StoreController::RefreshPacks() {
    freePackACoins->text = Localization::GetText("store_packs", 0);
    freePackBCoins->text = Localization::GetText("store_packs", 1);
    // Button and check mark are opposites, so a pack shows exactly one of them.
    bool a = GeneralStats::packAAvailable->content(), b = GeneralStats::packBAvailable->content();
    freePackAButton->SetActive(a);
    freePackACheck->SetActive(!a);
    freePackBButton->SetActive(b);
    freePackBCheck->SetActive(!b);
}

// --- Opening and closing ----------------------------------------------------------------

bool StoreController::Shown() const {
    return popup->activeSelf();
}

void StoreController::Open() {
    // Everything is restated while the popup is still hidden, so the old offers do not flash up.
    Initialize(false);
    offersList->SetPosition(0);
    // Without this, speed left from an earlier flick could carry the list away from the top again.
    offersList->velocity = 0;
    popup->SetActive(true);
    PublisherSDK::GetInstance().NonCoveredInterstitialAds(1, 2);
    shown.Emit(true);
    coinsController->Initialize("StoreOptions", 1);
}

void StoreController::Close() {
    PublisherSDK::GetInstance().DestroyAds(kBannerAdvert);
    Sound(SoundEvents::button);
    coinsController->FinishAnimation();
    popup->SetActive(false);
    shown.Emit(false);
}

void StoreController::Update() {
    if (!Shown()) return;
    // An exact comparison works here because an unchanged layout gives the same number again; a
    // refit happens only when the geometry moves.
    if (RoomBelowPanel() != fittedRoom_) FitPanel();  // a window made taller or shorter
    // One scale drives both buttons, so they beat together; the reduced motion setting is passed
    // along for Pulse to heed.
    eng::Vec3 scale = Pulse(float(GetTime().timeSinceLevelLoad), GetWorld().ReducedMotion());
    freePackAButton->localScale = scale;
    freePackBButton->localScale = scale;
}

// --- Free packs -------------------------------------------------------------------------

void StoreController::PackA() {
    // Tested before the video so that a used pack does not start one, and again in the callback,
    // which may come after the pack was paid.
    if (!GeneralStats::packAAvailable->content()) return;
    Sound(SoundEvents::button);
    PayAfterRewardedVideo(
        *this,
        [this] {
            if (!GeneralStats::packAAvailable->content()) return;  // one video pays once
            // Range(1, 11) draws 1 to 10 gems.
            GeneralStats::AddHardCoins(Dice(*this).Range(kPackAMin, kPackAMax + 1));
            QuestController::instance->EvaluateAchievements();
            QuestController::instance->RefreshAchievementsPanel(true);
            // Cleared before RefreshPacks, which reads the flag to swap the button for the check
            // mark.
            GeneralStats::packAAvailable->SetValue(false, false);
            RefreshPacks();
            coinsController->StartAnim(1, eng::WorldPointOf(*freePackAButton), packAQty, false);
            // The added gems may now cover the skin, so its price may have to turn from red to
            // white.
            RefreshSkinPrice();
        },
        "播放广告");
}

void StoreController::PackB() {
    if (!GeneralStats::packBAvailable->content()) return;
    Sound(SoundEvents::button);
    PayAfterRewardedVideo(
        *this,
        [this] {
            if (!GeneralStats::packBAvailable->content()) return;
            // Range(30, 101) draws 30 to 100 coins.
            GeneralStats::AddCoins(Dice(*this).Range(kPackBMin, kPackBMax + 1));
            QuestController::instance->EvaluateAchievements();
            QuestController::instance->RefreshAchievementsPanel(true);
            GeneralStats::packBAvailable->SetValue(false, false);
            RefreshPacks();
            int32_t entry = GeneralStats::packBselected->content();
            // An index outside the table, as an odd saved value could give, falls back to the
            // first entry instead of reading past the end.
            int32_t flown =
                entry >= 0 && size_t(entry) < packBQtys.size() ? packBQtys[size_t(entry)] : packBQtys[0];
            coinsController->StartAnim(0, eng::WorldPointOf(*freePackBButton), flown, false);
            RefreshSkinPrice();
        },
        "播放广告");
}

// --- The skin offer ---------------------------------------------------------------------

void StoreController::RefreshSkinPanel() {
    int32_t id = GeneralStats::storeSkin->content();
    skinPanel->SetActive(id >= 0);
    if (id < 0) return;
    DressSkinLook({body, back, front, behindEyes, hands}, id, *atlas);
    bool owned = SkinUnlocked(id);
    skinBuyButton->SetActive(!owned);
    skinCheck->SetActive(owned);
    if (!owned) RefreshSkinPrice();
}

// Gems equal to the price are enough. SkinButton asks this same question, so the colour and the
// outcome of a press cannot disagree.
bool StoreController::SkinPriceRed() const {
    return GeneralStats::hardCoins->content() < skinPriceQty;
}

void StoreController::RefreshSkinPrice() {
    skinPrice->text = std::to_string(skinPriceQty);
    skinPrice->color = SkinPriceRed() ? kShort : kCovered;
}

void StoreController::SkinButton() {
    int32_t id = GeneralStats::storeSkin->content();
    // With no offer, an owned skin or too few gems, the press ends here before anything is
    // charged.
    if (id < 0 || SkinUnlocked(id) || SkinPriceRed()) return;
    GeneralStats::hardCoins->Add(-skinPriceQty);
    SkinsController::instance->WinSkin(id);
    if (ConfetiController::instance) ConfetiController::instance->Play();
    QuestController::instance->EvaluateAchievements();
    QuestController::instance->RefreshAchievementsPanel(true);
    bought.Emit();
    coinsController->SoftRefresh();
    // Runs after WinSkin so that the skin already counts as owned: the buy button goes and the
    // check mark appears.
    RefreshSkinPanel();
}

// --- Display-only offers ----------------------------------------------------------------

void StoreController::BuyHardCoinsPack(int32_t) {
    Sound(SoundEvents::button);
}

void StoreController::BuyScenarioPack() {
    Sound(SoundEvents::button);
}

// --- What scripts see -------------------------------------------------------------------

namespace {
// Pairs the lists by index and relies on the equal lengths that Awake insists on.
nlohmann::json Packs(const std::vector<eng::Text*>& qty, const std::vector<eng::Text*>& price) {
    nlohmann::json packs = nlohmann::json::array();
    for (size_t i = 0; i < qty.size(); ++i)
        packs.push_back({{"qty", qty[i]->text}, {"price", price[i]->text}});
    return packs;
}
}  // namespace

void StoreController::Report() {
    // Looks the instance up at each call and captures nothing, so after OnDestroy a report finds
    // null and stays empty.
    eng::StateReport::Register("store", [] {
        nlohmann::json j;
        const StoreController* s = instance;
        if (!s) return j;
        j["shown"] = s->Shown();
        j["packAAvailable"] = GeneralStats::packAAvailable->content();
        j["packBAvailable"] = GeneralStats::packBAvailable->content();
        j["packBselected"] = GeneralStats::packBselected->content();
        j["lastSessionDay"] = GeneralStats::lastSessionDay->content();
        j["packAButton"] = s->freePackAButton->activeSelf();
        j["packBButton"] = s->freePackBButton->activeSelf();
        j["skin"] = GeneralStats::storeSkin->content();
        j["skinPanel"] = s->skinPanel->activeSelf();
        j["skinBuyButton"] = s->skinBuyButton->activeSelf();
        j["skinCheck"] = s->skinCheck->activeSelf();
        j["price"] = s->skinPrice->text;
        // Reads the colour actually drawn rather than working out the price again, so a label that
        // was not refreshed shows up in the report. Red and green are enough to tell the two
        // colours apart.
        j["priceRed"] = s->skinPrice->color.r == kShort.r && s->skinPrice->color.g == kShort.g;
        j["banner"] = s->banner->activeSelf();
        j["panelHeight"] = s->storeRect->EnsureRect().sizeDelta.y;
        j["gemPacks"] = Packs(s->hardCoinsQty, s->hardCoinsPrice);
        j["coinPacks"] = Packs(s->coinsQty, s->coinsPrice);
        j["listPosition"] = s->offersList->Position();
        j["listHeight"] = s->offersList->content->EnsureRect().sizeDelta.y;
        return j;
    });
}

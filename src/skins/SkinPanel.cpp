/*
 * Draws one tile of the skins panel and handles taps on it. SetSkin comes first: it stores the id,
 * hangs the costume's layers on the dress form and decides whether the video offer shows.
 * RefreshState then reads the stored unlock and equip state and sets what depends on it, calling
 * RefreshText while the skin is locked. Names and prices come from the dictionaries of
 * `SkinsController::instance`, so those must be filled before a tile is set. Wearing or winning a
 * skin goes through that controller, whose RefreshPanels runs RefreshState on the tiles again.
 */
#include "skins/SkinPanel.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SecureStore.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "results/Pulse.h"
#include "services/RewardedVideo.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinsController.h"
#include "skins/SkinsEvents.h"

namespace {

// Where the layers of a skin hang on the dress form: raster pixels of the chef frame.
constexpr eng::Vec2 kFeet{0, 0}, kHead{0, 208}, kShoulder{56, 104};
constexpr float kFigureScale = 0.45f;  // canvas units per raster pixel in a tile: a costume's ears stay inside
constexpr int32_t kVideoText = 6;     // "Get it free" in "skin_popup"

// Settings key of a skin's count of watched videos: skin 12 counts under "AD12". Changing the
// format would lose the counts already stored.
std::string VideoKey(int32_t id) {
    return "AD" + std::to_string(id);
}

}  // namespace

eng::FieldTable<SkinPanel> SkinPanel::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &SkinPanel::atlas},
            {"body", &SkinPanel::body, Need::required},
            {"back", &SkinPanel::back, Need::required},
            {"front", &SkinPanel::front, Need::required},
            {"behindEyes", &SkinPanel::behindEyes, Need::required},
            {"hands", &SkinPanel::hands, Need::required},
            {"maniqui", &SkinPanel::maniqui, Need::required},
            {"skinLockedColor", &SkinPanel::skinLockedColor},
            {"maniquiNormalColor", &SkinPanel::maniquiNormalColor},
            {"maniquiLockedColor", &SkinPanel::maniquiLockedColor},
            {"background", &SkinPanel::background, Need::required},
            {"normalBackground", &SkinPanel::normalBackground, Need::required},
            {"lockedBackground", &SkinPanel::lockedBackground, Need::required},
            {"tick", &SkinPanel::tick, Need::required},
            {"greenEdge", &SkinPanel::greenEdge, Need::required},
            {"buttonBackground", &SkinPanel::buttonBackground, Need::required},
            {"buttonBackgroundMoney", &SkinPanel::buttonBackgroundMoney, Need::required},
            {"buttonBackgroundFree", &SkinPanel::buttonBackgroundFree, Need::required},
            {"price", &SkinPanel::price, Need::required},
            {"currency", &SkinPanel::currency, Need::required},
            {"currencyImage", &SkinPanel::currencyImage, Need::required},
            {"currencyNormal", &SkinPanel::currencyNormal, Need::required},
            {"currencyHard", &SkinPanel::currencyHard, Need::required},
            {"buttonCanvas", &SkinPanel::buttonCanvas, Need::required},
            {"lockImage", &SkinPanel::lockImage, Need::required},
            {"notifImage", &SkinPanel::notifImage, Need::required},
            {"video", &SkinPanel::video, Need::required},
            {"videoText", &SkinPanel::videoText, Need::required},
            {"tileButton", &SkinPanel::tileButton, Need::required},
            {"priceNormalColor", &SkinPanel::priceNormalColor},
            {"priceShortColor", &SkinPanel::priceShortColor}};
}

void SkinPanel::Place(eng::Image* image, const std::map<int32_t, std::string>& names, eng::Vec2 anchor,
                      bool mirrored) {
    auto it = names.find(skinID);
    // A missing or empty name gives a null sprite, which PlaceSprite turns into a hidden layer.
    PlaceSprite(image, it != names.end() && !it->second.empty() ? atlas->Find(it->second) : nullptr, anchor,
                mirrored);
}

void SkinPanel::PlaceSprite(eng::Image* image, const eng::Sprite* s, eng::Vec2 anchor, bool mirrored) {
    image->sprite = s;
    image->GetNode().SetActive(s != nullptr);
    if (!s) return;
    eng::RectTransform& r = image->GetNode().EnsureRect();
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = s->pivot;
    r.sizeDelta = {float(s->size.x) * kFigureScale, float(s->size.y) * kFigureScale};
    // The offset shrinks by the same factor as the sprite, so the layers stay joined. The shoulder
    // at (56, 104) lands at (25.2, 46.8), and the mirrored one at (-25.2, 46.8).
    r.anchoredPosition = {anchor.x * kFigureScale * (mirrored ? -1.f : 1.f), anchor.y * kFigureScale};
    image->GetNode().localScale = {mirrored ? -1.f : 1.f, 1, 1};
}

void SkinPanel::SetSkin(int32_t id) {
    skinID = id;
    // Both ends of the event range count as seasonal; any other id resets the field to -1, so a
    // reused tile keeps nothing from its last skin.
    seasonal = id >= SkinCatalogue::firstEventSkin && id <= SkinCatalogue::lastEventSkin ? id : -1;
    const SkinsController& skins = *SkinsController::instance;
    // The dress form keeps its own sprite but takes the same placement, so it is scaled like the
    // costume over it.
    PlaceSprite(maniqui, maniqui->sprite, kFeet, false);
    Place(body, skins.skinsBodiesDictionary, kFeet, false);
    Place(back, skins.skinsBackDictionary, kFeet, false);
    Place(front, skins.skinsFrontDictionary, kFeet, false);
    Place(behindEyes, skins.skinsBehindEyesDictionary, kHead, false);
    // One arm sprite serves every hand; the first hand is the flipped one, on the other side of
    // the body.
    for (size_t i = 0; i < hands.size(); ++i) Place(hands[i], skins.skinsArmsDictionary, kShoulder, i == 0);
    bool offered = false;
    for (const SkinEntry& e : SkinCatalogue::Entries())
        if (e.id == id) offered = e.video;
    // The offer needs all three: a catalogue entry marked for video, a count still short of the
    // goal, and a skin still locked. RefreshState can only withdraw it, so it is turned on nowhere
    // but here.
    offered = offered && VideoCount() < SkinCatalogue::videosToUnlock && skins.SkinLocked(id);
    video->SetActive(offered);
    if (offered)
        videoText->text =
            Localization::GetText("skin_popup", kVideoText) + "\n" + std::to_string(VideoCount()) + "/3";
}

int32_t SkinPanel::VideoCount() const {
    eng::PlainSettings* s = GetWorld().services().settings;
    // Without a settings store or a skin the count reads as 0.
    return s && skinID >= 0 ? s->GetInt(VideoKey(skinID), 0) : 0;
}

bool SkinPanel::RefreshState() {
    // Unused slots are inactive and must not report themselves as worn, since RefreshPanels picks
    // its page from this result.
    if (!GetNode().activeSelf() || skinID < 0) return false;
    const bool locked = SkinsController::instance->SkinLocked(skinID);
    const int32_t restaurant = GeneralStats::actualScenario->content();
    // `skinsEquipped` holds one skin id per restaurant, so the same skin can be ticked for one
    // restaurant and not for another.
    const bool worn = !locked && (*GeneralStats::skinsEquipped)[size_t(restaurant)].content() == skinID;
    maniqui->color = locked ? maniquiLockedColor : maniquiNormalColor;
    background->sprite = locked ? lockedBackground : normalBackground;
    const eng::Color dress = locked ? skinLockedColor : eng::Color{1, 1, 1, 1};
    for (eng::Image* i : {body, back, front}) i->color = dress;
    for (eng::Image* i : hands) i->color = dress;
    tick->SetActive(worn);
    greenEdge->SetActive(worn);
    lockImage->SetActive(locked);
    // A locked tile shows either the price button or the video offer, not both. This relies on
    // SetSkin having set `video` already.
    buttonCanvas->SetActive(locked && !video->activeSelf());
    notifImage->SetActive(!locked && (*GeneralStats::newSkinsUnlocked)[size_t(skinID)].content());
    // Only skin 0 pulses its button, and only until it is unlocked; Update reads the flag each
    // frame.
    parpadeo = locked && skinID == 0;
    tileButton->interactable = true;
    if (locked)
        RefreshText();
    else
        video->SetActive(false);  // won another way: the offer goes
    return worn;
}

void SkinPanel::RefreshText() {
    if (skinID < 0) return;
    const SkinsController& skins = *SkinsController::instance;
    // `at` throws for an id outside the catalogue, so a tile must hold a catalogue id or -1 by
    // now.
    const int32_t cost = skins.skinsPricesDictionary.at(skinID);
    const bool soft = skins.priceIsSoftDictionary.at(skinID);
    // A negative price marks a skin that cannot be bought; a price of 0 would still be shown as a
    // number.
    const bool free = cost < 0;
    buttonBackground->sprite = free ? buttonBackgroundFree : buttonBackgroundMoney;
    price->text = free ? Localization::GetText("skin_popup", seasonal >= 0 ? 5 : 3) : std::to_string(cost);
    const int32_t balance = soft ? GeneralStats::coins->content() : GeneralStats::hardCoins->content();
    // Having exactly the price is enough: with a cost of 500, a balance of 499 is short and 500 is
    // not. The result is kept for PriceShort.
    priceShort_ = !free && balance < cost;
    price->color = priceShort_ ? priceShortColor : priceNormalColor;
    currency->SetActive(!free);
    currencyImage->sprite = soft ? currencyNormal : currencyHard;
    eng::RectTransform& r = price->GetNode().EnsureRect();
    r.anchorMin = {0, 0}, r.anchorMax = {1, 1};
    r.sizeDelta = {free ? 0.f : -60.f, 0};  // priced: beside the currency icon
    r.anchoredPosition = {free ? 0.f : 24.f, 0};
}

// Updates the badge alone, leaving the rest of the tile as RefreshState set it. Locked tiles are
// skipped because RefreshState already hides their badge.
void SkinPanel::RefreshNew() {
    if (GetNode().activeSelf() && skinID >= 0 && !SkinsController::instance->SkinLocked(skinID))
        notifImage->SetActive((*GeneralStats::newSkinsUnlocked)[size_t(skinID)].content());
}

void SkinPanel::Update() {
    const float s = float(GetTime().timeSinceLevelLoad);
    // Writing the unit scale when not pulsing brings the button back to full size after the pulse
    // stops mid-swing.
    buttonBackground->GetNode().localScale =
        parpadeo ? Pulse(s, GetWorld().ReducedMotion()) : eng::Vec3{1, 1, 1};
}

const char* SkinPanel::Look() const {
    if (!GetNode().activeSelf() || skinID < 0) return "hidden";
    const SkinsController& skins = *SkinsController::instance;
    // "worn" is read from the tick on screen, so it reflects the last RefreshState and not a later
    // change in the stored data.
    if (!skins.SkinLocked(skinID)) return tick->activeSelf() ? "worn" : "unlocked";
    if (skins.skinsPricesDictionary.at(skinID) < 0) return "free";
    return skins.priceIsSoftDictionary.at(skinID) ? "coins" : "gems";
}

void SkinPanel::Button() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    // A false answer drops the tap after its click sound but before any state changes.
    if (!SkinsEvents::bottomPanelReady.Ask(true)) return;
    SkinsController& skins = *SkinsController::instance;
    if (!skins.SkinLocked(skinID)) {
        // The new mark is cleared before Wear emits `changed`, so listeners already see it gone.
        // RefreshPanels follows because Wear does not restate the tiles, and the tick has to leave
        // the skin worn before.
        eng::Log::Write(std::to_string(skinID));
        (*GeneralStats::newSkinsUnlocked)[size_t(skinID)].SetValue(false, false);
        skins.Wear(skinID);
        skins.RefreshPanels();
        return;
    }
    if (skins.skinsPricesDictionary.at(skinID) < 0) {
        // The whole tile is the video offer's button: a finger-sized target.
        if (video->activeSelf()) ClickADBtn();
        return;
    }
    eng::Log::Write(std::to_string(skinID));
    TazzoAudio::WEvent(SoundEvents::popup, 0, 1, 1);
    // The popup is opened by display position, not by id: the id gives the catalogue index, and
    // the index gives the position. The id must be in the catalogue, since -1 is no valid index.
    skins.OpenPopup(skins.skinPosition[size_t(skins.FindIndexForID(skinID))]);
}

void SkinPanel::ClickADBtn() {
    // The id is copied now so that the reward goes to the skin that was tapped, even if the tile
    // holds another one when the video ends.
    const int32_t id = skinID;
    PayAfterRewardedVideo(
        *this,
        [this, id] {
            eng::PlainSettings* s = GetWorld().services().settings;
            const int32_t n = s ? s->GetInt(VideoKey(id), 0) : 0;
            // `n` is the count before this video, so the third one wins the skin: 0 becomes 1, 1
            // becomes 2, and at 2 WinSkin runs and 3 is stored.
            if (n > 1) SkinsController::instance->WinSkin(id);
            if (s) s->SetInt(VideoKey(id), n + 1);
            videoText->text =
                Localization::GetText("skin_popup", kVideoText) + "\n" + std::to_string(n + 1) + "/3";
            if (n > 1) video->SetActive(false);
        },
        "播放AD");
}

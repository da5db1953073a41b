#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class ScrollView;
class SpriteAtlas;
class Text;
}  // namespace eng
class CoinsController;

// The store popup: two free packs a day paid by rewarded videos (pack A gems, pack B coins),
// the day's skin offer sold for gems, the restaurant pack banner and the display-only offers.
// One scene instance. The day's packs renew by whole UTC days.
class StoreController : public eng::Component {
  public:
    static eng::FieldTable<StoreController> Fields();  // the scene fields
    static inline StoreController* instance = nullptr;
    // The popup opened (true) or closed (false): the main screen hides its counters while it
    // is open, and on close counts the balances again and restates its buttons and badges.
    static inline eng::Signal<bool> shown{"store.shown"};
    // A purchase changed what the main screen shows (prices, badges).
    static inline eng::Signal<> bought{"store.bought"};

    static constexpr std::array<int32_t, 3> packBQtys{50, 75, 100};
    static constexpr int32_t skinPriceQty = 20;
    // The panel loses the banner's height once every restaurant is open.
    static constexpr float kBannerHeight = 383;

    // --- Scene references ---
    const eng::SpriteAtlas* atlas = nullptr;  // the skins' sprites
    eng::Node* popup = nullptr;
    eng::Text* freePackACoins = nullptr;
    eng::Node *freePackAButton = nullptr, *freePackACheck = nullptr;
    int32_t packAQty = 1;
    eng::Text* freePackBCoins = nullptr;
    eng::Node *freePackBButton = nullptr, *freePackBCheck = nullptr;
    eng::Node* skinPanel = nullptr;
    eng::Image *body = nullptr, *back = nullptr, *front = nullptr, *behindEyes = nullptr;
    std::vector<eng::Image*> hands;
    eng::Text* skinPrice = nullptr;
    eng::Node *skinCheck = nullptr, *skinBuyButton = nullptr;
    eng::Node* storeRect = nullptr;
    float bigRectHeight = -1;
    // The lowest the panel reaches, just above the advert banner. The panel hangs from its top
    // edge at the middle of the screen: on a screen taller than 9:16 it grows down to the floor,
    // and its list's view with it, instead of leaving that room empty.
    eng::Node* panelFloor = nullptr;
    eng::Node* banner = nullptr;
    CoinsController* coinsController = nullptr;
    std::vector<eng::Node*> offerObjects;  // display-only
    // The display-only coin and gem packs: their quantities and prices, as content data shows
    // them; their buttons only click.
    std::vector<eng::Text*> coinsQty, coinsPrice, hardCoinsQty, hardCoinsPrice;
    // Everything the store offers scrolls in one list; without the banner the list is shorter
    // by as much as the panel.
    eng::ScrollView* offersList = nullptr;
    float bigListHeight = -1;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Renews the day's packs and offer when a new UTC day has begun (or `forceReset`). Runs
    // whenever the main screen is entered, so the store badge tells of a new day at once.
    void RenewIfNewDay(bool forceReset = false);
    // The day's renewal, then the popup restated: each time the store opens.
    void Initialize(bool forceReset = false);
    // Opens the store popup.
    void Open();
    void Close();
    bool Shown() const;

    void PackA();
    void PackB();
    void SkinButton();
    void RefreshSkinPanel();
    void RefreshSkinPrice();
    // The packs' texts, in the language in use.
    void RefreshPacks();
    bool SkinPriceRed() const;
    void BuyHardCoinsPack(int32_t _pack);
    void BuyScenarioPack();

    // Every skin that is locked and for sale: the offer's candidates.
    static std::vector<int32_t> GetLockedNormalSkins();

  private:
    void DailyReset();
    void FitPanel();
    // How far below the panel's full height the floor lies (0 on screens up to 9:16).
    float RoomBelowPanel() const;
    float fittedRoom_ = 0;  // the room the panel was last grown by
    void Report();
};

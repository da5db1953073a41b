#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"

// The chefs' skins: prices, unlocking, wearing, the skins panel and its pages. One scene
// instance. Not built yet: every skin reads as unlocked and its operations do nothing.
class SkinsController : public eng::Component {
  public:
    static inline SkinsController* instance = nullptr;

    // By skin id: sprite names ("" for a layer the skin leaves empty) and prices.
    std::map<int32_t, std::string> skinsBodiesDictionary, skinsArmsDictionary, skinsBackDictionary,
        skinsFrontDictionary, skinsBehindEyesDictionary;
    std::map<int32_t, int32_t> skinsPricesDictionary;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // The price and unlock tables by skin id.
    void PrepareDictionaries() {}
    // The panel's pages from the stored skins.
    void Initialize() {}
    void RefreshPanels() {}
    // The skins panel came to the front: the page shown is looked at.
    void CheckNew() {}
    // Clears the "new" marks of the skins page shown last.
    void CleanNewLastPanel() {}
    bool SkinLocked(int32_t skin) const { return false; }
    // The skin unlock step: stored unlocked and new.
    void UnlockSkin(int32_t skin) {}
    // The skins, new-skin or rate-us popup's answer to a reward skin unlocked while it shows.
    void PopupAnswer(int32_t skin) {}
};

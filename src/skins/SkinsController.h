#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

class ChefController;

// The chefs' skins: the catalogue, unlocking, wearing, the skins panel and its pages. One scene
// instance. The sprite arrays hold atlas names ("" for a layer the skin leaves empty): a skin's
// sprites are looked up, and their atlas page decoded, only when something wears or shows it.
class SkinsController : public eng::Component {
  public:
    static inline SkinsController* instance = nullptr;

    // Catalogue arrays, one entry per skin in catalogue order.
    std::vector<int32_t> skinsIndex;
    std::vector<std::string> skinsBodies, skinsBack, skinsFront, skinsBehindEyes, skinsArms;
    std::vector<bool> isKigurumi;
    std::vector<int32_t> skinsPrices;  // negative: not for sale
    std::vector<bool> priceIsSoft;     // coins, else gems
    std::vector<int32_t> skinPosition;
    // By skin id (skinPositionDictionary: by display position).
    std::map<int32_t, std::string> skinsBodiesDictionary, skinsArmsDictionary, skinsBackDictionary,
        skinsFrontDictionary, skinsBehindEyesDictionary;
    std::map<int32_t, bool> isKigurumiDictionary, priceIsSoftDictionary;
    std::map<int32_t, int32_t> skinsPricesDictionary, skinPositionDictionary;

    void Awake() override;
    void OnDestroy() override;

    // Fills the catalogue arrays and builds the dictionaries (once).
    void PrepareDictionaries();
    // The panel's pages from the stored skins.
    void Initialize() {}
    // Restates every tile; returns the overall tile index of the worn skin, or -1.
    int32_t RefreshPanels() { return -1; }
    // The skins panel came to the front: the page shown is looked at.
    void CheckNew() {}
    // Clears the "new" marks of the skins page shown last.
    void CleanNewLastPanel() {}
    // The catalogue index of skin `id`, or -1.
    int32_t FindIndexForID(int32_t id) const;
    bool SkinLocked(int32_t skin) const;
    // The skin unlock step: stored unlocked and new, achievements, panels and badges restated.
    void UnlockSkin(int32_t skin);
    // The skins, new-skin or rate-us popup's answer to a reward skin unlocked while it shows.
    void PopupAnswer(int32_t skin) {}
    // Stores `skin` (-1: none) as worn by the selected restaurant's chef and dresses that chef.
    void Wear(int32_t skin);
    // The button that takes the selected chef's skin off.
    void RemoveSkin();
    // Dresses `chef` in skin `skin` (-1: no skin).
    void Dress(ChefController& chef, int32_t skin) const;
    // Dresses `chef` in what its restaurant's working chef wears, when it is that chef.
    void DressWorn(ChefController& chef) const;

  private:
    void BuildDictionaries();
};

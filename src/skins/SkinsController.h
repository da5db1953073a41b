#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/shared/FigureSkin.h"

class ChefController;
class SkinMenuPage;
class SkinPanel;
class SkinsPopupController;
namespace eng {
template <class C>
class FieldTable;
class PageSwiper;
class SceneLoader;
}  // namespace eng

// The chefs' skins: the catalogue, unlocking, wearing, the skins panel and its pages. One scene
// instance. The sprite arrays hold atlas names ("" for a layer the skin leaves empty): a skin's
// sprites are looked up, and their atlas page decoded, only when something wears or shows it.
class SkinsController : public eng::Component {
  public:
    static eng::FieldTable<SkinsController> Fields();  // the scene fields
    static inline SkinsController* instance = nullptr;
    static constexpr int32_t kTilesPerPage = 8;

    // The panel: its pager, the page template, and the pages once the panel was first shown
    // (built then, so the skins' atlas pages load only when a player looks at them).
    eng::PageSwiper* pagesController = nullptr;
    std::string pageTemplate = "templates/skin_page";
    std::vector<SkinMenuPage*> menuPages;
    SkinsPopupController* popup = nullptr;
    eng::SceneLoader* loader = nullptr;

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
    // The panel's tiles restated from the stored skins (nothing while its pages are unbuilt).
    void Initialize() { RefreshPanels(); }
    // Restates every tile and turns the pager to the worn skin's page; returns that tile's
    // overall index, or -1.
    int32_t RefreshPanels();
    void RefreshPanelsNewState();
    // The tiles' price texts, in the language in use.
    void RefreshPanelsTexts();
    // The skins panel came to the front: its pages are built if need be and the first page
    // with a new skin is shown.
    void CheckNew();
    // Clears the "new" marks of the tiles on the page shown.
    void CleanNewLastPanel();
    // The detail popup for display position `position`.
    void OpenPopup(int32_t position);
    // A skin won by its videos: unlocked and celebrated.
    void WinSkin(int32_t skin);
    // The catalogue index of skin `id`, or -1.
    int32_t FindIndexForID(int32_t id) const;
    // The layers a chef figure wears for `skin`; none for an id outside the catalogue.
    std::optional<FigureSkin> FigureLook(int32_t skin) const;
    bool SkinLocked(int32_t skin) const;
    // The skin unlock step: stored unlocked and new, achievements, panels and badges restated.
    void UnlockSkin(int32_t skin);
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
    void BuildPages();
    // Every tile, page by page.
    std::vector<SkinPanel*> Tiles() const;
};

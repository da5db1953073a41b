#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Component.h"
#include "round/RoundRecords.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class SceneLoader;
class SpriteAtlas;
class Text;
}  // namespace eng
class ChefController;

// What a level reward opens on the new-chef panel.
class HeartsController;

struct RewardPopup {
    enum class Kind { None, Ingredient, Extra, Shake, Coins };
    Kind kind = Kind::None;
    int32_t item = -1;            // burger ingredient, extra, or the shake recipe (extraInfo)
    std::vector<int32_t> colors{};  // the shake recipe's colours
    bool sirup = false, cream = false;
    bool softCoin = true;
    int32_t qty = 0;
    bool operator==(const RewardPopup&) const = default;
};

// The results panel of the restaurant's other chefs, the clients of the round: their served
// counts, hearts flying into the level bar through every level gained with each level's
// reward popup, the announcements of chefs the round unlocked, then doubling experience and
// chef progress after a rewarded video, and continue to the main screen.
class ClienchefsGameOverController : public eng::Component {
  public:
    static eng::FieldTable<ClienchefsGameOverController> Fields();  // the scene fields
    // One fill of the level bar: a level passed through, or the last, partial one.
    struct AnimInfo {
        float startPercent = 0, finalPercent = 0;
        std::array<int32_t, 3> heartsQty{};
        int32_t heartsQtyTotal = 0;
        float heartPercentValue = 1;
    };

    static inline ClienchefsGameOverController* instance = nullptr;

    // --- Scene references ---
    eng::Image* levelBar = nullptr;
    eng::Image* levelIcon = nullptr;
    eng::Text* levelBarText = nullptr;
    std::vector<eng::Node*> clientsContainers;   // 3
    std::vector<eng::Text*> clientsExp;          // 3
    std::vector<eng::Image*> clientsDoubleIcon;  // 3
    eng::Node *videoButton = nullptr, *continueButton = nullptr;
    HeartsController* heartsController = nullptr;  // flies the hearts into the level bar
    int32_t heartsScale = 1;
    float startAnimDelay = 0.175f;
    const eng::SpriteAtlas* atlas = nullptr;  // restaurant emblems
    eng::SceneLoader* loader = nullptr;       // chef figures
    float chefScale = 0.7f;

    // --- State ---
    std::vector<ChefController*> clients;
    std::vector<int32_t> clientChefs;  // chef number of each client slot
    std::vector<CookingReward> rewards;
    int32_t initialXP = 0;
    std::vector<int32_t> clientsServed;
    int32_t totalXPgiven = 0;
    std::vector<AnimInfo> lvlAnims;
    int32_t animIndex = 0;
    std::vector<int32_t> chefsUnlocked;
    bool doubleDone = false;
    bool rateUs = false;
    bool finished = false;  // the buttons are offered

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PrepareFor(int32_t initialXP, const std::vector<CookingReward>& rewards,
                    const std::vector<int32_t>& clientsServed, int32_t totalXPgiven, bool doubleDone);
    void EnterPanel();
    void ClosedPopup();
    void NextAnim();
    void ClosedChefPopup();
    void Video();
    void Back();

    // The bar's steps from level `level - levelsGained` to `level`: `initialXP` into the
    // first, `currentXP` into the last; hearts handed out round-robin over the three slot
    // budgets, which carry over from step to step.
    static std::vector<AnimInfo> BuildSteps(int32_t initialXP, int32_t levelsGained, int32_t level,
                                            int32_t currentXP, std::array<int32_t, 3> budgets,
                                            int32_t heartsScale);
    static RewardPopup PopupFor(const CookingReward& reward);

    // The harness's "clienchefs" section.
    nlohmann::json StateJson() const;

  private:
    void CheckChefs();
    void EndAnim();
    void OpenPopup(const RewardPopup& popup);
    void Doubled();
    void ShowLevel(int32_t step);
};

#pragma once
#include <vector>

#include "engine/Component.h"
#include "quests/QuestController.h"

namespace eng {
template <class C>
class FieldTable;
class CanvasGroup;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace eng

// One card of the achievements list: bar and "p/q", description, the tier's background and
// number, the gem prize and the claim button. Cards are bound to an achievement on every
// refresh of the list, never kept.
class AchievementPanel : public eng::Component {
  public:
    static eng::FieldTable<AchievementPanel> Fields();   // the scene fields
    static inline AchievementPanel* instance = nullptr;  // the last created
    eng::Image* progressionBar = nullptr;
    eng::Text *description = nullptr, *progressionText = nullptr;
    eng::CanvasGroup* claimButton = nullptr;
    eng::Image *logoBackground = nullptr, *logoNumber = nullptr;
    eng::Node *hardCoinLogo = nullptr, *notification = nullptr;
    std::vector<const eng::Sprite*> logoBackgrounds;  // tiers 1, 2, 3 and complete
    std::vector<const eng::Sprite*> logoNumbers;      // one per tier
    int32_t card = 0;                                 // its place in the list, the button's argument
    const QuestController::Achievement* achievement = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetAchievement(const QuestController::Achievement& a) { achievement = &a; }
    void Refresh();
    void Button();
    bool ClaimOffered() const;
};

#pragma once
#include <string>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
}  // namespace eng

// The rate-us popup (rate, later, never) with chef 0 in the reward outfit. One scene instance.
class RateUsPoupup : public eng::Component {
  public:
    static eng::FieldTable<RateUsPoupup> Fields();  // the scene fields
    static inline RateUsPoupup* instance = nullptr;

    // Set in the scene data.
    eng::Node *popup = nullptr, *catTransform = nullptr, *dontShowButton = nullptr, *laterButton = nullptr;
    eng::SceneLoader* loader = nullptr;
    eng::Node* chef = nullptr;  // created the first time the popup shows
    std::string origin;         // who opened it ("options", "newChef", "newSkin")

    // Offers from the game ask with "never" offered; the options' rate button does not.
    static void Show(const std::string& origin);

    void Awake() override;
    void OnDestroy() override;

    bool Shown() const;
    void Prepare(bool forced, const std::string& origin);
    void Rate();
    // The rating was made: the reward outfit is worn and the popup goes.
    void Callback();
    void Close(bool force);
    void DontShowAgain();
};

#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
class Text;
class Node;
}  // namespace eng
struct Coin;

// A pair of counters (coins and gems) that never jump: rewards fly to the counters' icons as
// coin sprites and the numbers climb as each one lands. Several exist (main screen, store,
// reward popup, new-skin popup), each flying its coins in its own sorting layer.
class CoinsController : public eng::Component {
  public:
    static eng::FieldTable<CoinsController> Fields();  // the scene fields
    eng::Text* coinsText = nullptr;
    eng::Text* hardCoinsText = nullptr;
    std::vector<eng::Node*> coinsTransform;  // target icon per coin type
    std::vector<Coin*> coinsAnim;            // in flight
    float coinsf = 0, hardCoinsf = 0;        // the values shown
    std::string layer = "UI";
    int order = 0;
    std::vector<Coin*> toDeactivate;

    void Initialize(const std::string& _layer, int _order);
    void StartAnim(int _coinType, eng::Vec3 _origin, int _qty, bool _forceCenter);
    void SoftRefresh();
    void FinishAnimation();

    void Update() override;
    void OnDisable() override;

  protected:
    // The values the counters settle on: the stored balances.
    virtual void ShowStored();
    // What a landing coin bumps: the icon's parent.
    virtual eng::Node* BumpTarget(eng::Node* icon) const;
    void ShowCounters();
    bool landingSounds = true;
};

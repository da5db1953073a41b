#pragma once
#include <string>

#include "game/shared/CoinsController.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

// The round's own counters: they start each round at 0, count the round's prize pools as
// the coins land (silently, the icon itself bumping), and settle on the pools.
class IngameCoinsController : public CoinsController {
  public:
    static eng::FieldTable<IngameCoinsController> Fields();  // the scene fields

    eng::Node* origin = nullptr;  // where the round's rewards fly from

    void Awake() override;
    void Initialize(const std::string& _layer, int _order);
    // A prize of the round flies from `origin` to its counter.
    void PrizeFlight(int32_t coinType, int32_t qty);
    // Hides the coins in flight while the pause panel covers the round (they are sprites, drawn
    // above every canvas of the UI layer), and shows them again on resume.
    void ShowFlights(bool on);

  protected:
    void ShowStored() override;
    eng::Node* BumpTarget(eng::Node* icon) const override { return icon; }
};

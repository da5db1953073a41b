/*
 * Gives the state report a builder for its "save" section. Describe puts the two notices first and
 * adds the balances and counters only once the save has started. Unregister takes the section out
 * under the same name.
 */
#include "persistence/SaveReport.h"

#include <nlohmann/json.hpp>

#include "engine/StateReport.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "persistence/Tabulizer.h"

namespace {

nlohmann::json Describe() {
    nlohmann::json save{{"initialized", SaveCentral::initialized}};
    const auto& notice = SaveCentral::recoveredNotice;
    save["recoveredNotice"] = notice.pending ? nlohmann::json(notice.text) : nlohmann::json(nullptr);
    std::string unsaved = SaveCentral::UnsavedReason();
    save["unsavedNotice"] = unsaved.empty() ? nlohmann::json(nullptr) : nlohmann::json(unsaved);
    // The statistics below are dereferenced without a null check, so they are read only after this
    // point.
    if (!SaveCentral::initialized) return save;
    // recordsCount is null until the table is loaded.
    Tabulizer::Load();
    save["coins"] = GeneralStats::coins->content();
    save["hardCoins"] = GeneralStats::hardCoins->content();
    save["totalCoins"] = GeneralStats::totalCoins->content();
    save["ordersCompleted"] = GeneralStats::ordersCompleted->content();
    save["actualScenario"] = GeneralStats::actualScenario->content();
    save["recordsCount"] = Tabulizer::recordsCount->content();
    return save;
}

}  // namespace

void SaveReport::Register() {
    eng::StateReport::Register("save", Describe);
}

void SaveReport::Unregister() {
    eng::StateReport::Unregister("save");
}

#include "persistence/Persistence.h"

#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "persistence/SaveReport.h"
#include "persistence/Tabulizer.h"

void Persistence::Reset() {
    // The registry only points at prefs owned elsewhere: empty it before they go.
    SaveReport::Unregister();
    SaveCentral::Reset();
    GeneralStats::Reset();
    Tabulizer::Reset();
    Pref::Bind(nullptr, nullptr);
}

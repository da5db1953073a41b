/*
 * Ties each panel class to the name scenes use for it, so this must run before such a scene loads.
 */
#include "results/ResultsComponents.h"

#include "engine/Fields.h"
#include "results/ClienchefsGameOverController.h"
#include "results/GameOverUI.h"
#include "results/NewSkinPopupController.h"

void RegisterResultsComponents() {
    eng::RegisterComponent<GameOverUI>("GameOverUI");
    eng::RegisterComponent<ClienchefsGameOverController>("ClienchefsGameOverController");
    eng::RegisterComponent<NewSkinPopupController>("NewSkinPopupController");
}

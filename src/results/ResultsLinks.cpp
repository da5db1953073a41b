/*
 * Empties all eight hooks, after which Call skips each until it is set again.
 */
#include "results/ResultsLinks.h"

void ResultsLinks::Reset() {
    showMainCoins = nullptr;
    reportScore = nullptr;
    createChef = nullptr;
    levelIcon = nullptr;
    heartsStartAnim = nullptr;
    heartsResetBar = nullptr;
    rateUs = nullptr;
    shareChef = nullptr;
}

/*
 * Empties the static hooks through which a round reaches its surroundings. They outlive any single
 * round, so without this a hook could still call into an owner that has since gone.
 */
#include "round/RoundLinks.h"

void RoundLinks::Reset() {
    appendLog = nullptr;
    debugText = nullptr;
    endGame = hardLeave = refreshCoins = enterGameOverStatus = nullptr;
    isPlaying = nullptr;
    timeAdded = nullptr;
    showRandomClient = nullptr;
    endClient = hideClients = lessThan50 = lessThan25 = nullptr;
    chefHappyFace = chefSadFace = chefTap = nullptr;
    chefActivateFire = nullptr;
    coinsInitialize = nullptr;
    coinsStartAnim = nullptr;
    prepareGameOver = nullptr;
    prepareClienchefs = nullptr;
    refreshChefsUI = nullptr;
    activeShakeQuest = nullptr;
    questsEndGame = nullptr;
    lastClaimedTutorialQuest = nullptr;
    sound = nullptr;
    pauseMusic = nullptr;
}

#include "game/Game.h"

#include "audio/SoundAssets.h"
#include "audio/TazzoAudio.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "services/PublisherSDK.h"
#include "quests/QuestController.h"
#include "util/Tools.h"

Game::Game(eng::World& world) {
    eng::Services& s = world.services();
    Pref::Bind(s.store, s.settings);
    Tools::Bind(s.clock, &world.time().frameCount);
    PublisherSDK::Bind(world);
    if (eng::Platform* p = s.platform)
        Localization::Bind(p->AssetPath(""), p->DeviceLanguage(), [p] { return p->ScreenSize().y; });
    if (eng::Platform* p = s.platform) SoundAssets::Bind(s.audio, p->AssetPath(""));
}

Game::~Game() {
    TazzoAudio::Reset();
    SoundAssets::Reset();
    QuestController::Reset();
    PublisherSDK::Reset();
    LocalizedText::Reset();
    Localization::Reset();
    Tools::Reset();
    Persistence::Reset();
}

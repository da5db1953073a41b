/*
 * Connects process-wide static state to one world's services and clears it again, so only one Game
 * should exist at a time. The host fills in the services, creates the world, then the Game, and
 * only afterwards registers component types and loads scenes. Code that runs in those scenes
 * therefore finds the statics already bound.
 */
#include "app/Game.h"

#include "app/Wiring.h"
#include "audio/AudioComponents.h"
#include "engine/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/shared/SharedComponents.h"
#include "localization/LocalizationComponents.h"
#include "persistence/PersistenceComponents.h"
#include "quests/QuestsComponents.h"
#include "results/ResultsComponents.h"
#include "round/RoundComponents.h"
#include "services/ServicesComponents.h"
#include "skins/SkinsComponents.h"
#include "social/SocialComponents.h"

#include "audio/SoundAssets.h"
#include "audio/TazzoAudio.h"
#include "engine/Platform.h"
#include "engine/Signal.h"
#include "engine/World.h"
#include "game/FlowReset.h"
#include "game/GameControl.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "notifications/NotificationsManager.h"
#include "persistence/GeneralStats.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "persistence/SaveCentral.h"
#include "persistence/SaveReport.h"
#include "quests/GCenter.h"
#include "quests/QuestController.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/Legal.h"
#include "services/PublisherSDK.h"
#include "services/StudioService.h"
#include "services/Vantor.h"
#include "social/Options.h"
#include "social/SocialManager.h"
#include "util/Tools.h"

Game::Game(eng::World& world) {
    eng::Services& s = world.services();
    Pref::Bind(s.store, s.settings);
    // The frame counter is passed by address, so Tools can see it change without being told. A
    // clock jump within a frame needs the harness to set nowSeconds_tick to -1.
    Tools::Bind(s.clock, &world.time().frameCount);
    GameControl::random = s.random;
    PublisherSDK::Bind(world);
    StudioService::Bind(world);
    Legal::Bind();
    Options::Bind(world);
    // The platform may be null, which skips this binding. The lambda keeps the raw pointer and
    // asks for the height on each call, so a resized screen counts; the platform must outlive the
    // binding.
    if (eng::Platform* p = s.platform)
        Localization::Bind(p, p->DeviceLanguage(), [p] { return p->ScreenSize().y; });
    if (eng::Platform* p = s.platform) SoundAssets::Bind(s.audio, p);
    NotificationsManager::Bind(s.notifications);
    GCenter::Bind(s.games);
    SocialManager::Bind(s.platform);
    SaveReport::Register();
    WireGame(world);
}

// GameHost destroys the world before the Game, so nothing added here may reach for the world or
// its components.
Game::~Game() {
    ResetFlow();
    eng::Wiring::Reset();
    TazzoAudio::Reset();
    SoundAssets::Reset();
    QuestController::Reset();
    GCenter::Reset();
    NotificationsManager::Reset();
    PublisherSDK::Reset();
    LocalizedText::Reset();
    Localization::Reset();
    Tools::Reset();
    Options::Reset();
    SocialManager::Reset();
    // Not every reset mirrors a Bind in the constructor: a subsystem with statics belongs here
    // even when nothing binds it.
    Vantor::Reset();
    Legal::Reset();
    StudioService::Reset();
    ServerConfigs::Reset();
    Persistence::Reset();
}

// Must run before the first scene or template is instantiated.
void RegisterComponents() {
    eng::RegisterEngineComponents();
    RegisterPersistenceComponents();
    RegisterLocalizationComponents();
    RegisterAudioComponents();
    RegisterServicesComponents();
    RegisterSharedComponents();
    RegisterRoundComponents();
    RegisterResultsComponents();
    RegisterQuestsComponents();
    RegisterSkinsComponents();
    RegisterSocialComponents();
    RegisterGameComponents();
}

/*
 * Connects the engine's services to the game's static subsystems for as long as one Game object
 * lives. The constructor binds stores, clock, random source and platform and hands the save its
 * start-up callbacks; the destructor resets the subsystems again. Since the state is static, two
 * Game objects alive together would share it, and destroying one would clear it for the other.
 */
#include "game/Game.h"

#include "audio/SoundAssets.h"
#include "audio/TazzoAudio.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "game/FlowComponents.h"
#include "game/GameControl.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "persistence/GeneralStats.h"
#include "persistence/Persistence.h"
#include "persistence/Pref.h"
#include "persistence/SaveCentral.h"
#include "persistence/SaveReport.h"
#include "quests/QuestController.h"
#include "round/RoundLinks.h"
#include "remoteconfig/ServerConfigs.h"
#include "results/ResultsLinks.h"
#include "services/PublisherSDK.h"
#include "services/Vantor.h"
#include "social/Options.h"
#include "util/Tools.h"

namespace {

// A statistic read from the remote variable of that key: its cached value or the default.
std::function<int32_t()> RemoteInt(const std::string& key, int32_t fallback) {
    ServerInt* variable = ServerConfigs::GetVar(key, fallback, ProviderType::Any);
    // Without a variable the fallback is fixed; otherwise content() is read at each call, so a
    // value that changes later is seen.
    if (!variable) return [fallback] { return fallback; };
    return [variable] { return variable->content(); };
}

}  // namespace

Game::Game(eng::World& world) {
    eng::Services& s = world.services();
    Pref::Bind(s.store, s.settings);
    // Tools gets the address of the frame counter rather than its value, so the world has to
    // outlive that use.
    Tools::Bind(s.clock, &world.time().frameCount);
    GameControl::random = s.random;
    PublisherSDK::Bind(world);
    if (eng::Platform* p = s.platform)
        Localization::Bind(p, p->DeviceLanguage(), [p] { return p->ScreenSize().y; });
    if (eng::Platform* p = s.platform) SoundAssets::Bind(s.audio, p);
    // The save's start-up steps that belong to other subsystems; the game controller starts it.
    SaveCentral::optionsInitialize = Options::Initialize;
    SaveCentral::crossPromotionInitialize = Vantor::Initialize;
    GeneralStats::remoteInt = RemoteInt;
    SaveReport::Register();
}

Game::~Game() {
    ResetFlow();
    RoundLinks::Reset();
    ResultsLinks::Reset();
    TazzoAudio::Reset();
    SoundAssets::Reset();
    QuestController::Reset();
    PublisherSDK::Reset();
    LocalizedText::Reset();
    Localization::Reset();
    Tools::Reset();
    Options::Reset();
    Vantor::Reset();
    ServerConfigs::Reset();
    Persistence::Reset();
}

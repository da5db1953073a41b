/*
 * Stops the round by setting the world's time scale to 0 and lets it run again with 1. PauseButton
 * opens the panel on its main menu, and ShakeButton swaps that for the shake menu. Back undoes one
 * step at a time: it leaves the shake menu first, and resumes the round only from the main menu.
 */
#include "round/Pause.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "round/Cooking.h"
#include "round/IngameCoinsController.h"

eng::FieldTable<Pause> Pause::Fields() {
    return {{"pauseMenu", &Pause::pauseMenu}, {"shakeMenu", &Pause::shakeMenu}};
}

namespace {
// Awake picks names by index and OnDestroy walks the list, so a new name also needs its own
// Register call.
const char* const kHandlers[] = {"Pause.ShakeButton", "Pause.Back", "Pause.Quit"};
}

void Pause::Awake() {
    eng::Handlers::Register(kHandlers[0], [this](const std::string&) { ShakeButton(); });
    eng::Handlers::Register(kHandlers[1], [this](const std::string&) { Back(); });
    eng::Handlers::Register(kHandlers[2], [this](const std::string&) { Quit(); });
}

void Pause::OnDestroy() {
    // The registered lambdas hold `this` and must not outlive the component.
    for (const char* name : kHandlers) eng::Handlers::Unregister(name);
}

bool Pause::Shown() const {
    return GetNode().activeSelf();
}

void Pause::PauseButton() {
    GetNode().SetActive(true);
    GetWorld().time().timeScale = 0;
    if (shakeMenu) shakeMenu->SetActive(false);
    if (pauseMenu) pauseMenu->SetActive(true);
    musicPaused = true;
    if (TazzoAudio::instance) TazzoAudio::instance->PauseSecondSound();
    ShowRoundFlights(false);
}

void Pause::ShowRoundFlights(bool on) {
    if (Cooking* k = Cooking::instance; k && k->ingameCoinsController)
        k->ingameCoinsController->ShowFlights(on);
}

void Pause::ShakeButton() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    if (shakeMenu) shakeMenu->SetActive(true);
    if (pauseMenu) pauseMenu->SetActive(false);
}

void Pause::Back() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    if (shakeMenu && shakeMenu->activeSelf()) {
        shakeMenu->SetActive(false);
        if (pauseMenu) pauseMenu->SetActive(true);
        return;
    }
    GetWorld().time().timeScale = 1;
    GetNode().SetActive(false);
    ShowRoundFlights(true);
    // The flag ties the resume to an earlier PauseButton, so a second Back does not resume the
    // sound again.
    if (musicPaused && TazzoAudio::instance) TazzoAudio::instance->ResumePausedEntry();
    musicPaused = false;
}

void Pause::Quit() {
    GetNode().SetActive(false);
    ShowRoundFlights(true);
    if (Cooking::instance) Cooking::instance->Leave();
}

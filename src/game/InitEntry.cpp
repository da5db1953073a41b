/*
 * Launches the loading curtain, starts the scene load from the curtain's callback, and polls that
 * load each frame to drive a text and a bar. Success marks the curtain finished and destroys this
 * node; failure shows the error and reports it.
 */
#include "game/InitEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "localization/Localization.h"
#include "engine/World.h"
#include "game/Curtain.h"

eng::FieldTable<InitEntry> InitEntry::Fields() {
    return {{eng::fromLoader, &InitEntry::loader},
            {"scene", &InitEntry::scene},
            {"nodesPerFrame", &InitEntry::nodesPerFrame},
            {"curtain", &InitEntry::curtain},
            {"tex", &InitEntry::tex},
            {"bar", &InitEntry::bar}};
}

void InitEntry::Awake() {
    instance = this;
    if (!curtain) return;
    curtain->Launch([this] {
        if (loader) async = loader->LoadAsync(scene, nodesPerFrame);
        if (bar) bar->GetNode().parent()->SetActive(true);
    });
}

void InitEntry::OnDestroy() {
    // A newer instance may have taken the pointer already, and it must not be cleared.
    if (instance == this) instance = nullptr;
}

std::string InitEntry::ProgressText(float progress) {
    // Progress 0.5 gives 50 + 9 = 59, and 1.0 gives 109, cut to 99, so 100 is not shown.
    int n = std::clamp(int(std::floor(progress * 100)) + 9, 0, 99);
    return Localization::Fill(Localization::GetText("loading", 0), "{x}", std::to_string(n));
}

void InitEntry::Update() {
    if (!async) return;
    // preProg starts at -1, so the first progress value is written even when it is 0.
    if (async->progress != preProg) {
        if (tex) tex->text = ProgressText(async->progress);
        preProg = async->progress;
    }
    if (bar) bar->fillAmount = async->isDone ? 1.f : async->progress;
    if (!async->isDone) return;
    if (!async->error.empty()) {
        std::string error = "main scene: " + async->error;
        // Dropping the load makes later Updates return at the top, so the failure is reported
        // once. The message was copied beforehand.
        async.reset();
        if (tex) tex->text = error;
        eng::Platform* platform = GetWorld().services().platform;
        if (!platform) throw eng::DataError(error);
        platform->Fail(error);
        return;
    }
    Curtain::finished = true;
    GetWorld().Destroy(GetNode());
}

#include "social/HShare.h"

#include <nlohmann/json.hpp>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/ShareSheet.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/Tabulizer.h"
#include "social/SocialManager.h"

namespace {
constexpr const char* kSubject = "Tuppino!";
constexpr const char* kFileName = "shared img.png";
constexpr float kSheetDelay = 0.5f;  // the picture settles before the sheet opens
}  // namespace

eng::FieldTable<HShare> HShare::Fields() {
    return {{"shareCanvas", &HShare::shareCanvas, eng::Need::required}};
}

void HShare::Awake() {
    instance = this;
    // The developer's log panel shares the round records table as text.
    eng::Handlers::Register("HShare.ShareRecords", [](const std::string&) { Tabulizer::Share(ShareA); });
    // A phone's share sheet is closed when the game has the focus again.
    focusListener_ = GetWorld().AddInputListener([this](const eng::InputEvent& e) {
        if (e.type == eng::InputEvent::Type::FocusGained) RunCallback();
        return false;
    });
    eng::StateReport::Register("share", [this] {
        return nlohmann::json{{"kind", last.kind},
                              {"subject", last.subject},
                              {"text", last.text},
                              {"file", last.file},
                              {"size", {last.width, last.height}},
                              {"pendingCallback", bool(callback)},
                              {"picturesDrawn", picturesDrawn},
                              {"renderTarget", rt},
                              {"opened", SocialManager::opened}};
    });
}

void HShare::OnDestroy() {
    GetWorld().RemoveInputListener(focusListener_);
    callback = nullptr;
    if (instance != this) return;
    eng::Handlers::Unregister("HShare.ShareRecords");
    eng::StateReport::Unregister("share");
    instance = nullptr;
}

void HShare::PrepareSkinShare(std::function<void()> done) {
    Prepare(0, std::move(done));
}

void HShare::PrepareMainShare(std::function<void()> done) {
    Prepare(2, std::move(done));
}

void HShare::PrepareChefShare(std::function<void()> done) {
    Prepare(1, std::move(done));
}

void HShare::Prepare(int entry, std::function<void()> done) {
    TazzoAudio::WEvent(SoundEvents::share, 0, 1, 1);
    callback = std::move(done);
    const std::string text =
        Localization::GetText("sharetexts", entry) + " | " + SocialManager::Url("downloadWeb");
    eng::Scheduler& s = GetWorld().scheduler();
    // The composition was changed this frame: it is drawn once the frame's work is done.
    s.DelayedCall(
        &GetNode(), 0,
        [this, text] {
            const std::string file = DrawPicture();
            if (file.empty()) return;
            GetWorld().scheduler().DelayedCall(
                &GetNode(), kSheetDelay,
                [this, text, file] {
                    eng::ShareSheet* sheet = GetWorld().services().share;
                    if (!sheet) {
                        eng::Log::Write("[SHARE] no share sheet: " + file + " stays unshared");
                        return;
                    }
                    last = {"picture", kSubject, text, file, kPictureSize, kPictureSize};
                    sheet->ShareFile(file, kSubject, text, [this] { RunCallback(); });
                },
                eng::TimeMode::Unscaled);
        },
        eng::TimeMode::Unscaled);
}

std::string HShare::DrawPicture() {
    eng::World& w = GetWorld();
    eng::Renderer* renderer = w.services().renderer;
    eng::Platform* platform = w.services().platform;
    if (!renderer || !platform) {
        eng::Log::Write("[SHARE] no renderer or platform: no picture");
        return {};
    }
    if (!rt) rt = renderer->CreateRenderTarget(kPictureSize, kPictureSize);
    if (!rt || !w.DrawPicture(*shareCanvas, rt, eng::Color::FromHex("#FFF4E0"))) return {};
    ++picturesDrawn;
    const std::string file = platform->TemporaryFolder() + "/" + kFileName;
    return renderer->SavePicture(rt, file) ? file : std::string();
}

void HShare::RunCallback() {
    if (!callback) return;
    auto run = std::move(callback);
    callback = nullptr;
    run();
}

void HShare::ShareA(const std::string& text) {
    eng::ShareSheet* sheet = instance ? instance->GetWorld().services().share : nullptr;
    if (!sheet) {
        eng::Log::Write("[SHARE] no share sheet: the text stays unshared");
        return;
    }
    instance->last = {"text", "", text, "", 0, 0};
    sheet->ShareText(text);
}

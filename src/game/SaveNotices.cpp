/*
 * Shows the save notices one after another from a single popup template. Show picks the notice
 * that is due, the recovered save before the unsaved progress; Open builds the popup and fills its
 * texts; Close removes it and calls Show again for the next. The open_ pointer they share keeps a
 * second popup from opening over the first.
 */
#include "game/SaveNotices.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/SaveCentral.h"

eng::FieldTable<SaveNotices> SaveNotices::Fields() {
    return {{eng::fromLoader, &SaveNotices::loader}, {"popup", &SaveNotices::popup}};
}

eng::FieldTable<SaveNoticePopup> SaveNoticePopup::Fields() {
    return {
        {"title", &SaveNoticePopup::title}, {"body", &SaveNoticePopup::body}, {"ok", &SaveNoticePopup::ok}};
}

void SaveNotices::Awake() {
    instance = this;
    // The handler captures this, so OnDestroy has to unregister it before the component is gone.
    eng::Handlers::Register("SaveNotices.Close", [this](const std::string&) { Close(); });
}

void SaveNotices::OnDestroy() {
    eng::Handlers::Unregister("SaveNotices.Close");
    if (instance == this) instance = nullptr;
}

void SaveNotices::Show() {
    if (open_) return;
    if (SaveCentral::recoveredNotice.pending) {
        recoveredOpen_ = true;
        // The file's name: a whole path does not fit the panel, and the folder is always the save's.
        const std::string& keptAs = SaveCentral::recoveredNotice.keptAs;
        // "saves/old.json" becomes "old.json". Without a slash the search gives npos, and npos + 1
        // wraps to 0, so the whole name is kept.
        Open(Localization::GetText("save_notice", 0), Localization::GetText("save_notice", 1),
             keptAs.substr(keptAs.find_last_of('/') + 1));
        return;
    }
    std::string why = SaveCentral::UnsavedReason();
    if (why.empty() || unsavedTold_) return;
    // Set before Open, so the notice is not tried again even if Open throws.
    unsavedTold_ = true;
    Open(Localization::GetText("save_notice", 2), Localization::GetText("save_notice", 3), why);
}

void SaveNotices::Open(const std::string& title, std::string body, const std::string& detail) {
    std::string error;
    open_ = loader ? loader->Instantiate(popup, &GetNode(), &error) : nullptr;
    if (!open_) throw std::logic_error("save notice: " + (loader ? error : "no scene loader"));
    TazzoAudio::WEvent(SoundEvents::popup, 0, 1, 1);
    SaveNoticePopup* texts = open_->Get<SaveNoticePopup>();
    if (!texts) throw std::logic_error("save notice: " + popup + " has no SaveNoticePopup");
    if (texts->title) texts->title->text = title;
    if (texts->body) texts->body->text = Localization::Fill(body, "{0}", detail);
    if (texts->ok) texts->ok->text = Localization::GetText("save_notice", 4);
}

void SaveNotices::Close() {
    if (!open_) return;
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    GetWorld().Destroy(*open_);
    open_ = nullptr;
    // Acknowledged only on closing, so a notice the player never closed stays pending.
    if (recoveredOpen_) SaveCentral::RecoveredShown();
    recoveredOpen_ = false;
    // Must follow the clearing of open_, as Show returns at once while a notice is open.
    Show();
}

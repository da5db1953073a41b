#include "social/ComfortPage.h"

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SecureStore.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "round/RoundShortcuts.h"
#include "social/Options.h"

namespace {

// Entries of the "comfort" section.
constexpr int kTitle = 0, kFirstRow = 1, kOn = 11, kOff = 12, kNormal = 13, kLarge = 14, kBack = 16;

PrefBool* Switch(size_t row) {
    switch (row) {
        case 0:
            return Options::relaxedPace.get();
        case 1:
            return Options::reducedMotion.get();
        case 2:
            return Options::leftHanded.get();
        case 3:
            return Options::largeGlyphs.get();
        default:
            return nullptr;  // the text size is a choice of two, not a switch
    }
}

constexpr size_t kTextSizeRow = 4;

bool LargeText() {
    return Options::textSize && Options::textSize->content() == 1;
}

bool RowOn(size_t row) {
    if (row == kTextSizeRow) return LargeText();
    PrefBool* pref = Switch(row);
    return pref && pref->content();
}

void Sound(const char* name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

}  // namespace

eng::FieldTable<ComfortPage> ComfortPage::Fields() {
    return {{"title", &ComfortPage::title},   {"back", &ComfortPage::back},
            {"labels", &ComfortPage::labels}, {"notes", &ComfortPage::notes},
            {"states", &ComfortPage::states}, {"caps", &ComfortPage::caps}};
}

ComfortPage* ComfortPage::Open(eng::SceneLoader& loader, eng::Node& parent) {
    if (instance) return instance;
    std::string error;
    eng::Node* node = loader.Instantiate(kTemplate, &parent, &error);
    if (!node) {
        eng::Log::Write("comfort page: " + error);
        return nullptr;
    }
    Sound(SoundEvents::popup);
    return node->Get<ComfortPage>();
}

void ComfortPage::Awake() {
    instance = this;
    eng::Handlers::Register("ComfortPage.Toggle", [this](const std::string& setting) {
        if (!Toggle(setting)) eng::Log::Write("comfort page: no setting named " + setting);
    });
    eng::Handlers::Register("ComfortPage.Close", [this](const std::string&) { Close(); });
    // Ahead of the game's back key: while the page shows, back closes it.
    listener_ = GetWorld().AddInputListener(
        [this](const eng::InputEvent& e) {
            if (e.type == eng::InputEvent::Type::Back) {
                Close();
                return true;
            }
            return e.type == eng::InputEvent::Type::Key && Key(e.key);
        },
        50);
    Refresh();
}

void ComfortPage::OnDestroy() {
    if (listener_ != -1) GetWorld().RemoveInputListener(listener_);
    listener_ = -1;
    if (instance != this) return;
    instance = nullptr;
    eng::Handlers::Unregister("ComfortPage.Toggle");
    eng::Handlers::Unregister("ComfortPage.Close");
}

bool ComfortPage::Key(const std::string& key) {
    if (key.size() != 1 || key[0] < '1' || key[0] > '0' + static_cast<char>(kSettings.size())) return false;
    // A key press shows the caps from now on, as in the round.
    if (eng::PlainSettings* settings = GetWorld().services().settings)
        settings->SetInt(RoundShortcuts::kCapsSetting, 1);
    return Toggle(kSettings[static_cast<size_t>(key[0] - '1')]);
}

bool ComfortPage::Toggle(const std::string& setting) {
    for (size_t row = 0; row < kSettings.size(); ++row) {
        if (setting != kSettings[row]) continue;
        Sound(SoundEvents::button);
        if (row == kTextSizeRow)
            Options::textSize->SetValue(LargeText() ? 0 : 1, false);
        else if (PrefBool* pref = Switch(row))
            pref->SetValue(!pref->content(), false);
        Options::RefreshOptionsStatic();
        Refresh();
        return true;
    }
    return false;
}

void ComfortPage::Close() {
    if (GetNode().IsDestroyed()) return;
    Sound(SoundEvents::button);
    GetWorld().Destroy(GetNode());
}

void ComfortPage::Refresh() {
    auto set = [](eng::Text* t, const std::string& s) {
        if (t) t->text = s;
    };
    set(title, Localization::GetText("comfort", kTitle));
    set(back, Localization::GetText("comfort", kBack));
    for (size_t row = 0; row < kSettings.size(); ++row) {
        const int entry = kFirstRow + 2 * static_cast<int>(row);
        if (row < labels.size()) set(labels[row], Localization::GetText("comfort", entry));
        if (row < notes.size()) set(notes[row], Localization::GetText("comfort", entry + 1));
        const int state = row == kTextSizeRow ? (RowOn(row) ? kLarge : kNormal) : (RowOn(row) ? kOn : kOff);
        if (row < states.size()) set(states[row], Localization::GetText("comfort", state));
    }
    eng::PlainSettings* settings = GetWorld().services().settings;
    const bool capsShown = settings && settings->GetInt(RoundShortcuts::kCapsSetting, 0) == 1;
    for (eng::Node* cap : caps)
        if (cap) cap->SetActive(capsShown);
}

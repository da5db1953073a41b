#include "social/ExitPopup.h"

#include "audio/SoundEvents.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "audio/TazzoAudio.h"
#include "localization/Localization.h"

eng::FieldTable<ExitPopup> ExitPopup::Fields() {
    return {{"title", &ExitPopup::title},
            {"body", &ExitPopup::body},
            {"yes", &ExitPopup::yes},
            {"no", &ExitPopup::no}};
}

void ExitPopup::Awake() {
    TazzoAudio::WEvent(SoundEvents::popup, 0, 1, 1);
    const std::pair<eng::Text*, int> texts[] = {{title, 14}, {body, 15}, {yes, 16}, {no, 17}};
    for (auto [t, entry] : texts)
        if (t) t->text = Localization::GetText("options_menu", entry);
    // Only one exit popup exists at a time, so its buttons' names are its own.
    eng::Handlers::Register("ExitPopup.Yes", [this](const std::string&) { Yes(); });
    eng::Handlers::Register("ExitPopup.No", [this](const std::string&) { No(); });
}

void ExitPopup::OnDestroy() {
    gone.Emit(*this);
    eng::Handlers::Unregister("ExitPopup.Yes");
    eng::Handlers::Unregister("ExitPopup.No");
}

void ExitPopup::Yes() {
    if (eng::Platform* p = GetWorld().services().platform) p->Quit();
}

void ExitPopup::No() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    // Gone for the game at once; the node itself goes at the end of the frame.
    gone.Emit(*this);
    if (!GetNode().IsDestroyed()) GetWorld().Destroy(GetNode());
}
